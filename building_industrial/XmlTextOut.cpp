/*
 * Elements own their children through unique_ptr, so a reference from Add stays valid while more
 * children are added. Write walks the tree depth first into one string. A comment is a child
 * flagged FIsComment whose text sits in FName. Attribute values and element text go through
 * Xml_Escape_Attribute, while Is_Xml_Text is a separate test that callers make before inserting
 * text.
 */
#include "building_industrial/XmlTextOut.h"

#include "platform/TextCodec.h"

TXmlOutElement& TXmlOutElement::Attribute(std::string_view name, std::string_view value) {
  FAttributes.emplace_back(std::string(name), std::string(value));
  return *this;
}

TXmlOutElement& TXmlOutElement::Add(std::string_view name) {
  FChildren.push_back(std::make_unique<TXmlOutElement>(std::string(name)));
  return *FChildren.back();
}

TXmlOutElement& TXmlOutElement::Text(std::string_view text) {
  FText = text;
  return *this;
}

void TXmlOutElement::Comment(std::string_view text) {
  FChildren.push_back(std::make_unique<TXmlOutElement>(std::string(text)));
  // The comment's text is later written between <!-- and --> without escaping.
  FChildren.back()->FIsComment = true;
}

void TXmlOutElement::Write(std::string& out, std::string_view newline, int depth) const {
  out.append(static_cast<std::size_t>(depth), '\t');
  if (FIsComment) {
    out += "<!--";
    out += FName;
    out += "-->";
    out += newline;
    return;
  }
  out += '<';
  out += FName;
  for (const auto& [name, value] : FAttributes) {
    out += ' ';
    out += name;
    out += "=\"";
    out += Xml_Escape_Attribute(value);
    out += '"';
  }
  // Text takes precedence: an element with text is written on one line, and its children are not
  // written.
  if (!FText.empty()) {
    out += '>';
    out += Xml_Escape_Attribute(FText);
    out += "</";
    out += FName;
    out += '>';
    out += newline;
    return;
  }
  // With neither text nor children, the element closes itself, as in <Name a="1"/>.
  if (FChildren.empty()) {
    out += "/>";
    out += newline;
    return;
  }
  out += '>';
  out += newline;
  for (const auto& child : FChildren)
    child->Write(out, newline, depth + 1);
  out.append(static_cast<std::size_t>(depth), '\t');
  out += "</";
  out += FName;
  out += '>';
  out += newline;
}

std::string Xml_Escape_Attribute(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\t':
      out += "&#9;";
      break;
    case '\n':
      out += "&#10;";
      break;
    case '\r':
      out += "&#13;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

bool Is_Xml_Text(std::string_view text) {
  if (!IsValidUtf8(text)) return false;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = Utf8Next(text, i);
    // For example, 0x1B is refused while 0x09 passes.
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    if (c == 0xFFFE || c == 0xFFFF) return false;
  }
  return true;
}
