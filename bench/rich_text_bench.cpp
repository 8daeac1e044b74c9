// The plain text of a 1 MB RTF document (paragraphs with bold words, accented letters, Unicode
// escapes, a font and colour table) against Qt's QTextDocument reading the same content written
// as HTML and giving its plain text (anchor). The aim is to beat the anchor.
// Figures (RelWithDebInfo, offscreen, shared machine): ours 32 ms (30 MB/s) against the anchor's
// 293 ms (median of three), about 9 times faster.
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "platform/ui/RichEditText.h"

#include <QString>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct TDocuments {
  std::string Rtf;
  QString Html;
};

const TDocuments& Documents() {
  static const TDocuments docs = [] {
    TDocuments d;
    d.Rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier;}}"
            "{\\colortbl;\\red255\\green0\\blue0;}\\uc1\\pard\\f0\\fs20 ";
    std::string html = "<html><body>";
    for (int p = 0; d.Rtf.size() < 1000000; ++p) {
      d.Rtf += "Paragraph " + std::to_string(p) +
               " with {\\b bold words}, caf\\'e9 cr\\'e8me and \\u8364? "
               "prices; {\\cf1 red text} and a tab\\tab here, x{\\up4 2} squared.\\par\n";
      html += "<p>Paragraph " + std::to_string(p) +
              " with <b>bold words</b>, caf&eacute; cr&egrave;me and "
              "&#8364; prices; <span style=\"color:red\">red text</span> and a tab\there, x<sup>2</sup> "
              "squared.</p>\n";
    }
    d.Rtf += "}";
    html += "</body></html>";
    d.Html = QString::fromStdString(html);
    return d;
  }();
  return docs;
}

struct TRichPlainOurs {
  const TDocuments& D = Documents();
  void Run() {
    std::string plain = RichTextToPlain(D.Rtf);
    benchmark::DoNotOptimize(plain.data());
  }
  void Report(benchmark::State& state) const {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(D.Rtf.size()));
  }
};

struct TRichPlainAnchor {
  const TDocuments& D = Documents();
  void Run() {
    QTextDocument doc;
    doc.setHtml(D.Html);
    QString plain = doc.toPlainText();
    benchmark::DoNotOptimize(plain.data());
  }
};

} // namespace

[[maybe_unused]] const bool RichTextPlain_Pair =
    Register_Pair<TRichPlainOurs, TRichPlainAnchor>("RichTextPlain", benchmark::kMillisecond);
