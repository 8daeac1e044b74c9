// TLS_Known_Cert.xml: any file loads or is reported, never more rows than the list, and what loads
// is written and read back the same up to the first blank certificate.
#include "energy_it/TLSKnownCertFile.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TTLS_Cert_Load load = Load_TLS_Known_Cert_Text(AsText(data, size));
  if (load.State == TTLS_Cert_State::Unreadable) {
    FuzzCheck(!load.Error.empty(), "an unreadable file is reported");
    return 0;
  }
  FuzzCheck(load.Rows.size() <= TLS_Cert_Rows, "no more rows than the list");
  TXmlDocument doc;
  TLS_Known_Cert_To_Document(load.Rows, doc);
  TTLS_Cert_Load back = Load_TLS_Known_Cert_Text(doc.SaveToString());
  FuzzCheck(back.State == TTLS_Cert_State::Loaded, "a written file loads");
  FuzzCheck(back.Rows.size() <= load.Rows.size(), "no rows appear");
  for (std::size_t i = 0; i < back.Rows.size(); ++i)
    FuzzCheck(back.Rows[i] == load.Rows[i], "rows come back as they were", load.Rows[i].Certificate);
  return 0;
}
