/*
 * Reads and writes the known TLS server certificate list as XML, from a file path or from bytes in
 * memory. Both loaders parse into a document and pass it to Read_TLS_Known_Cert, which turns each
 * element child into a row; TLS_Known_Cert_To_Document writes rows back under a new root.
 */
#include "energy_it/TLSKnownCertFile.h"

#include "platform/Files.h"

namespace {

// True for empty text and for text made only of spaces, tabs and line breaks.
bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

TTLS_Cert_Load Read_TLS_Known_Cert(const TXmlDocument& doc) {
  TTLS_Cert_Load load;
  load.State = TTLS_Cert_State::Loaded;
  for (TXmlNode row = doc.DocumentElement().FirstChildElement(); row; row = row.NextSiblingElement()) {
    // Rows beyond TLS_Cert_Rows are dropped; the flag tells the caller that the file held more
    // than it got.
    if (load.Rows.size() == TLS_Cert_Rows) {
      load.Overflow = true;
      break;
    }
    load.Rows.push_back(
        {row.Attribute("Enable") != "N", row.Attribute("Certificate"), row.Attribute("Mnemonic")});
  }
  return load;
}

TTLS_Cert_Load Load_TLS_Known_Cert(const std::string& path) {
  TXmlDocument doc;
  if (TXmlLoadResult loaded = doc.LoadFromFile(path); !loaded) {
    TTLS_Cert_Load load;
    // A missing file is not an error: the result stays Missing and has no rows and no message.
    if (FileExists(path)) {
      load.State = TTLS_Cert_State::Unreadable;
      load.Error = loaded.Error;
    }
    return load;
  }
  return Read_TLS_Known_Cert(doc);
}

TTLS_Cert_Load Load_TLS_Known_Cert_Text(std::string_view bytes) {
  TXmlDocument doc;
  if (TXmlLoadResult loaded = doc.LoadFromBytes(bytes); !loaded) {
    TTLS_Cert_Load load;
    load.State = TTLS_Cert_State::Unreadable;
    load.Error = loaded.Error;
    return load;
  }
  return Read_TLS_Known_Cert(doc);
}

void TLS_Known_Cert_To_Document(const std::vector<TTLS_Cert_Row>& rows, TXmlDocument& doc) {
  TXmlNode root = doc.CreateRoot("TLS_Server_Known_Cert");
  doc.AddCommentAfterRoot("SW_VERSION = 1.000");
  for (std::size_t i = 0; i < rows.size() && i < TLS_Cert_Rows; ++i) {
    // Saving stops at the first blank certificate, so filled rows after a blank one are not
    // written.
    if (Blank(rows[i].Certificate)) break;
    TXmlNode row = root.AddChild("row");
    row.SetAttribute("Enable", rows[i].Enable ? "Y" : "N");
    row.SetAttribute("Certificate", rows[i].Certificate);
    row.SetAttribute("Mnemonic", rows[i].Mnemonic);
  }
}
