// The version page's body as the version check reads it: any body is an answer, Newer exactly when
// it names a version above this build's, and blanks around it change nothing.
#include "app/UComon.h"
#include "app/UVersionCheck.h"
#include "platform/SysUtils.h"
#include "support/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(AsText(data, size));
  const TVersionAnswer answer = Version_Reply_Answer(body);
  FuzzCheck(answer != TVersionAnswer::NoAnswer, "a body that came is an answer");
  const int remote = Conv_Version(std::string(Trim(body)));
  FuzzCheck((answer == TVersionAnswer::Newer) == (remote > Conv_Version(Build_SW_Version)),
            "Newer exactly for a version above this build's", body);
  FuzzCheck(Version_Reply_Answer(" \r\n" + body + "\r\n ") == answer,
            "blanks around the body change nothing");
  return 0;
}
