// The known TLS server certificates of a configuration and their file TLS_Known_Cert.xml.
// Window-free: the certificate text is kept exactly, line breaks included.
#pragma once

#include "platform/Xml.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr int TLS_Cert_Rows = 10;

struct TTLS_Cert_Row {
  bool Enable = true;
  std::string Certificate;
  std::string Mnemonic;
  bool operator==(const TTLS_Cert_Row&) const = default;
};

enum class TTLS_Cert_State { Missing, Loaded, Unreadable };

struct TTLS_Cert_Load {
  TTLS_Cert_State State = TTLS_Cert_State::Missing;
  std::string Error;
  std::vector<TTLS_Cert_Row> Rows; // at most TLS_Cert_Rows
  bool Overflow = false;           // the file held more rows than the list shows
};

// The root's name is not checked; each element child is a row. `Enable` "N" is unchecked, any
// other value or none checked.
TTLS_Cert_Load Read_TLS_Known_Cert(const TXmlDocument& doc);
TTLS_Cert_Load Load_TLS_Known_Cert(const std::string& path);
TTLS_Cert_Load Load_TLS_Known_Cert_Text(std::string_view bytes);
// Rows up to the first one whose certificate is blank after trimming.
void TLS_Known_Cert_To_Document(const std::vector<TTLS_Cert_Row>& rows, TXmlDocument& doc);
