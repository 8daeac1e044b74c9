// The rich-edit stand-in: rich text (RTF) is kept as stored and shown, measured and saved as its
// plain text with the vertical offsets of its characters (superscript and subscript) and their
// character formats (bold, italic, underline, colour, font, size), so that an edit keeps them.
// Only the text of the document body is read, and the names of the font and colour tables:
// other control words, destinations and pictures are skipped. Reading never recurses, so no input
// can exhaust the stack.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The plain text of an RTF document: paragraphs and line breaks end in CR LF (the paragraph mark
// that ends the document excepted), tabs stay tabs, \'hh bytes are read in the code page of
// their font's \fcharset, else the document's (\ansicpg, else Windows-1252) and \uN as the character N (its
// \ucN fallback skipped). A text that is no RTF is answered as it is.
std::string RichTextToPlain(std::string_view rtf);

// The code page of a font's \fcharset, in which its name and the bytes of text in it are read;
// 0 for a charset that names none (default, symbol, unknown): the document's code page then.
int RichCharsetCodePage(int charset);

// The format of one character; the defaults are the document's own.
struct TRichCharFormat {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int Color = -1; // 0x00BBGGRR, -1 the automatic colour
  int Font = -1;  // index into the document's Fonts, -1 its default font
  int Size = 0;   // half-points, 0 the default size
  bool operator==(const TRichCharFormat&) const = default;
};

struct TRichPlainText {
  std::string Text; // UTF-8
  // One per character (code point) of Text: raised (+) or lowered (-) by so many half-points.
  std::vector<int> Offsets;
  // One per character, as Offsets.
  std::vector<TRichCharFormat> Formats;
  // The names of the fonts the formats use, each once.
  std::vector<std::string> Fonts;
};
TRichPlainText RichTextRead(std::string_view rtf);

// A 7-bit RTF document of the plain text: characters outside ASCII and control characters as
// \uN?, CR LF as \par, tabs as \tab, offsets as \upN and \dnN in half-points. Offsets may be
// shorter than the text (the rest is 0). Reading it gives back the text and offsets exactly.
std::string RichTextWrite(std::string_view text, const std::vector<int>& offsets = {});
// The same with the characters' formats (a font and colour table of what they use); formats may
// be shorter than the text (the rest is the default). Reading it gives back text, offsets,
// formats and the fonts used.
std::string RichTextWrite(const TRichPlainText& document);
