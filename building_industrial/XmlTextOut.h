// A small document of elements and comments written as XML text: attributes keep their order and
// every value is escaped, so no inserted text can break the file. The description writers build
// their fixed documents with it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TXmlOutElement {
public:
  explicit TXmlOutElement(std::string name) : FName(std::move(name)) {}

  TXmlOutElement& Attribute(std::string_view name, std::string_view value);
  // Appends a child element and returns it; it stays in place while more are added.
  TXmlOutElement& Add(std::string_view name);
  // The element's text, written on its line (an element with text has no children).
  TXmlOutElement& Text(std::string_view text);
  // Appends a comment; its text must not hold "--".
  void Comment(std::string_view text);

  const std::string& Name() const { return FName; }

  // The element as text: one line per element or comment, indented with a tab per level, each
  // line ended by `newline`.
  void Write(std::string& out, std::string_view newline, int depth = 0) const;

private:
  std::string FName; // the comment's text for a comment
  bool FIsComment = false;
  std::string FText;
  std::vector<std::pair<std::string, std::string>> FAttributes;
  std::vector<std::unique_ptr<TXmlOutElement>> FChildren;
};

// A value as it stands between double quotes: & < > " and the line characters as references.
std::string Xml_Escape_Attribute(std::string_view value);
// Whether a text can stand in an XML file at all: valid UTF-8 without control characters other
// than tab, CR and LF, and without the non-characters U+FFFE and U+FFFF.
bool Is_Xml_Text(std::string_view text);
