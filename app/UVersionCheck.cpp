/*
 * Asks the version page for the newest version and compares it with this build's: Check_Version
 * runs Ask_Version, which passes the reply to Version_Reply_Answer, which reads both versions with
 * Conv_Version. The time-out lives in a file-level variable that Set_Version_Check_Timeout swaps.
 * Every address starts from Site(), so all pages share one host.
 */
#include "app/UVersionCheck.h"

#include "app/UComon.h"
#include "platform/Http.h"
#include "platform/SysUtils.h"

#include <cctype>

namespace {

long Timeout_Ms = Version_Check_Timeout_Ms;

std::string Site() {
  return "http://" + VersionCheckHost();
}

} // namespace

int Conv_Version(const std::string& Ver_str) {
  const std::size_t blank = Ver_str.find(' ');
  // With no blank the whole text is read; "VER. 10.23" leaves "10.23", whose third character '.'
  // is not a digit, so the result is -1.
  const std::string_view t =
      Trim(std::string_view(Ver_str).substr(blank == std::string::npos ? 0 : blank + 1));
  if (t.size() < 5) return -1;
  int value = 0;
  for (std::size_t i : {0u, 2u, 3u, 4u}) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return -1;
    value = value * 10 + (t[i] - '0');
  }
  return value;
}

TVersionAnswer Ask_Version() {
  THttpRequest request;
  request.Url = Version_Page_Url();
  request.Headers = {{"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                     {"User-Agent", "Mozilla/3.0 (compatible; HTTP client)"}};
  request.TimeoutMs = Timeout_Ms;
  const std::optional<std::string> body = HttpFetch(request);
  // Any failed fetch is NoAnswer and never reaches the comparison.
  if (!body) return TVersionAnswer::NoAnswer;
  return Version_Reply_Answer(*body);
}

TVersionAnswer Version_Reply_Answer(std::string_view Body) {
  const std::string reply(Trim(Body));
  // An empty reply or the text "VER. 0.000" counts as no newer version without parsing.
  if (reply.empty() || SameText(reply, "VER. 0.000")) return TVersionAnswer::NoNewer;
  const int local = Conv_Version(Build_SW_Version);
  const int remote = Conv_Version(reply);
  // Local 1234 against remote 1300 gives Newer; either side reading -1 gives NoNewer.
  return local != -1 && remote != -1 && local < remote ? TVersionAnswer::Newer : TVersionAnswer::NoNewer;
}

bool Check_Version() {
  return Ask_Version() == TVersionAnswer::Newer;
}

std::string Version_Page_Url() {
  return Site() + "/home/download/GetversionSW.asp?nomesw=" + Update_SW_Name;
}

std::string Download_Page_Url() {
  return Site() + "/Home/download/download.asp" + Build_Download_Anchor;
}

std::string Home_Page_Url() {
  return Site() + "/HOME/default.asp?" + Build_Home_Query;
}

std::string Link_Markup(const std::string& url, const std::string& text) {
  return "<a href=\"" + url + "\">" + text + "</a>";
}

long Set_Version_Check_Timeout(long ms) {
  long previous = Timeout_Ms;
  Timeout_Ms = ms;
  return previous;
}
