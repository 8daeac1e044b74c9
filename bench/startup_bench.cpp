// Start-up: the program started (its main window made, the others recorded to be made when first
// used) and the main window shown and idle, against a minimal window of 40 buttons and labels made
// with Qt directly.
//
// Recorded on the shared build machine (offscreen platform, RelWithDebInfo, median of 5, machine
// under load): ours 7.6 ms, anchor 0.75 ms (about 10x). Before combo boxes made their edit part
// and list on first use and looks were pushed only when changed, ours took 11 ms against 0.68 ms
// in the same conditions (16x). The main window alone, created and shown, takes 1.5 ms (2x the
// anchor); the six hidden windows take the rest, the communication form about half of it, mostly
// Qt widget creation, palettes, fonts and label measuring. The target of 1.3x needs the hidden
// windows' widgets made when they are first shown, and the main window itself cheaper.
// Later (load average 27 to 32): ours 4.8 to 5.0 ms CPU against 0.58 to 0.69 ms (about 7.6x),
// from 6.0 ms against 0.57 ms (10.6x); in instructions (callgrind, creation and showing) 32.0 M a
// start-up against 44.7 M (-28%): a control pushes its palette and its font each only when it
// changed (37.0 M), a label measures its text again only when its font, text or wrapping changed,
// and a widget gets its look when Qt first polishes it (shown, measured or rendered) instead of
// at every change before. What remains is making the Qt widgets themselves: a control's widget
// is made in its constructor and polished when its visibility is pushed, so the hidden windows
// still cost most of the start-up.
// Later still, counted by callgrind as the growth between a run of 2 and one of 30 start-ups (so
// without the one-time font loading): ours 22.5 M instructions a start-up (created, shown and
// idle) against the anchor's 4.05 M (5.6x); CPU time under load average 14: 4.7 ms against 0.74 ms
// (from 6.9 ms against 0.76 ms). Two changes: a widget marked visible inside a hidden window is no
// longer polished there and then, and Qt's polish request for a new widget not shown is dropped,
// so a hidden window's widgets get their style and look when it is first shown; a label compares
// its font's face, size and style before measuring again (no QFont made for that) and measures
// an empty line once per font. What is left of the hidden windows (about 15 M) is making their
// Qt widgets (a QLineEdit alone is 70 K instructions) and measuring their labels; the main window
// alone, created, shown and painted, is about 2x the anchor, so 1.3x needs both the hidden
// windows' Qt widgets made on first showing (every control class keeping its state without a
// widget) and a cheaper main window.
// Since then the M-Bus windows came (their lists of data types and VIFE codes refilled a combo box
// per item): callgrind, growth per start-up between 2 and 30 (created, shown, idle and destroyed):
// ours 86.7 M instructions against the anchor's 4.45 M (19.5x); CPU time under load average 15
// to 20: 21.3 ms against 1.36 ms. Now a window's Qt widgets are made when it is first shown or
// something needs one of them (the labels, edits, lists, buttons, check and radio boxes, group
// boxes, panels, self-drawn controls, scroll bars and the forms themselves keep their state until
// then): ours 26.6 M against 4.45 M (6.0x); CPU time under load average 45: 6.0 ms against
// 1.39 ms (4.3x). With the last QFonts made kept for measuring again: 25.6 M against 4.46 M
// (5.7x); CPU time under load average 33: 4.9 ms against 0.81 ms. Only the main window's widgets
// are made now. What is left: the main window created, shown and painted (about 10 M), measuring
// the hidden windows' label texts (about 3 M, shaping them), the M-Bus window measuring every
// item of two long lists for their drop-down width when it is created (about 6 M), and the
// windows' destruction (about 2.5 M, not timed).
// The main window made cheaper (callgrind, growth per start-up between 2 and 12): ours 23.7 M
// against the anchor's 4.46 M (5.3x), from 25.6 M; CPU time under load average 24: 3.98 ms
// against 0.70 ms. Pop-up menus fill their QMenu once, when first needed, instead of at every
// item added or removed; controls stack among their siblings without a dynamic_cast each; glow
// buttons with an opaque face paint onto the window without a picture in between and draw their
// glyph frame from its strip (1.3 M together); glow buttons and shapes no longer push palettes and
// fonts their widgets never read (0.7 M). The main window still costs about 6 M: created 1.7 M
// (its three corner pictures 0.55 M, 36 glow buttons 0.5 M, the texts 0.7 M), shown 1.8 M (its 53
// Qt widgets made, 0.85 M, though only 20 show; polishing the shown ones and pushing labels' and
// the window's looks), painted 2.5 M (label texts through QLabel 0.9 M, glow buttons 0.95 M of
// which caption layout and drawing 0.6 M, the two shapes' outlines plotted as single points 0.4 M).
// Then an auto-size label without a widget measures its text only when its bounds are first
// read or changed or its widget is made (the hidden windows' labels were shaped at every text and
// font change): 22.6 M instructions a start-up (created, shown, idle and destroyed) from 25.7 M;
// with controls telling windowed ones without a dynamic_cast, a parent's resize leaving children
// held by their left and top edges alone, and the glow button and menu changes landed meanwhile:
// 19.7 M against the anchor's 4.46 M (4.4x); CPU time under load average 20 to 25: 4.2 ms against
// 1.1 ms (3.7x). Where the rest goes: the M-Bus window created, 7.3 M (6.5 M of it measuring
// every item of its two long lists for their drop-down widths through TCanvas::TextWidth); the
// main window shown, 2.2 M (its widgets made, 1.2 M) and painted (ProcessMessages, 2.7 M); the
// windows' destruction, 2.1 M (not timed); the other windows' creation about 5 M (controls and
// their fonts and colours; TControl::ApplyLook 0.9 M, mostly QWidget::setPalette; SetParent 0.8 M;
// labels still measured 0.7 M, those read for layouts or in the main window).
// M-Bus windows (callgrind, growth between 2 and 12 runs of --benchmark_min_time=0 with as many
// repetitions, as this Google Benchmark takes no "12x"): ours 13.1 M against the anchor's 4.45 M
// (2.9x), from 19.7 M; CPU time under load average 20: 3.9 ms against 0.80 ms. The M-Bus window's
// type-of-data and VIFE lists measure their texts when first opened (6.3 M); the M-Bus windows fill
// their lists at once and the scan window draws its tree and table pictures when first shown
// (0.3 M). The M-Bus windows now cost 2.3 M created (M-Bus 1.06 M, scan 0.8 M), nearly all of
// it making their controls (platform/ui).
// The hidden windows' controls made cheaper (callgrind, growth between 2 and 12): 19.58 M to
// 18.55 M on the same base (the program's other windows, created and destroyed, 3.28 M to 2.80 M);
// after the M-Bus lists' measuring and these: 12.02 M against the anchor's 4.43 M (2.7x). Canvases of
// graphic and custom controls made when first used (0.6 M), live controls in a sorted vector
// (0.2 M), children and components looked up from the end when removed, category groups' scroll
// areas made with their window's widgets. Left in those windows: page controls (QTabWidget made,
// tabs added and the tab bar measured at creation, about 0.8 M), grids, the About logo (0.24 M).
// The main window's hidden controls (29 of its 36 glow buttons, four step labels, the update
// link) get their Qt widgets when first shown or needed, and rectangles with a solid pen draw
// their frames as runs instead of single points (callgrind, one start-up in steady state): 19.55 M
// to 18.05 M on the same base. Left in the main window: label texts through QLabel (0.9 M, shaped
// once to measure and again to paint), glow button captions wrapped and measured word by word at
// every paint (about 0.6 M), the three corner pictures drawn at creation (0.55 M).
// The other hidden windows (callgrind, growth between 2 and 12 runs): 10.60 M to 9.71 M on the
// same base with page controls keeping their pages, tabs and current page without a QTabWidget
// until their window's widgets are made (the tab bar measured once per font); 9.24 M with the
// About logo drawn when its widgets are made, tab rows keeping their text measures across
// resizes and grids destroyed looking only at stored cells; grids without a widget place their
// scroll bar controls when asked or shown (about 0.2 M more). With the others' work landed
// meanwhile: 8.42 M against the anchor's 4.45 M (1.9x). Left there: making the controls of the
// LoRaWAN, ParGen, options and boot windows (about 1.3 M with their destruction), the grids'
// creation and column set-up (0.5 M), grid layouts at every property set (0.12 M).
// With every change of that round together (controls cheaper to create, parent and destroy, the
// M-Bus windows' rows placed once, labels shaping their text once, glow buttons' glyph frames
// blended premultiplied, the corner pictures kept as rows): 7.43 M instructions a start-up against
// the anchor's 4.45 M (1.67x), callgrind growth between 2 and 12 repetitions.
// HTTP is not in start-up: libcurl is loaded with the first request (platform/Http.cpp).
// The main window (callgrind, growth between 2 and 12 repetitions): its glow buttons' captions
// are shaped once, measured while painting and drawn from that layout (the buttons' faces 0.69 M
// to 0.56 M), their fade timers made only when a button first fades (36 timers, 0.08 M), one-pixel
// lines no longer build the drawable region (0.08 M); a text's height no longer shapes the text.
// With the others' work landed meanwhile: 6.70 M against 7.45 M at the round's start; CPU time
// under load average 11: 1.69 ms against the anchor's 0.99 ms (1.7x). Left in the main window:
// shaping and drawing its label and caption glyphs (about 1 M), its Qt widgets made and painted.
// Threads: the tree worker starts its thread with the first tree queued for a cache build and the
// scan engine when its gate first opens, so a start-up makes and joins no thread (kernel time was
// 22 % of its samples, thread creation most of it; now 6 %, Qt's wake-up writes and page faults).
// CPU time under load average 15, same run: 2.46 ms to 1.43 ms against the anchor's 0.73 ms
// (instructions 7.43 M to 7.36 M). Trees draw their button pictures and string trees measure their
// font when first read instead of at each font and colour change: the scan window's two trees
// 0.26 M to 0.02 M. With the others' work landed: 6.47 M instructions; CPU time under load average
// 10: 1.10 to 1.19 ms against 0.67 ms (1.6 to 1.75x). Left in the M-Bus windows: controls' texts
// set (Set_Lang, 0.13 M), page tabs inserted (0.15 M), combo lists copied (0.04 M).
// Controls (callgrind, growth between 2 and 12, on the round's starting base): 7.42 M to 7.22 M a
// start-up, 5,310 to 4,940 allocations. Children aligned and controls registered without
// allocating, a new widget's cursor not unset (0.12 M); a label or window whose parent's palette
// or font already holds its look shows the inherited one until a change there would alter it
// (0.08 M; most of the main window's labels have colours of their own). With everyone's work:
// 6.42 M, 4,350 allocations; CPU time under load average 7: 1.07 ms against 0.65 ms (1.65x).
// Left: Qt's own cost of a control's widget (made parentless, then moved into its parent, each
// resolving the palette and font again, about 5 K a widget) and of each label's palette (19 K).
// Painting (callgrind, growth between 2 and 12, on the round's starting base): 6.16 M to 5.99 M;
// the main window painted 1.49 M to 1.32 M, its glow buttons 0.60 M to 0.52 M. A painter bound
// for a paint keeps its clip and transform unless the canvas adds its own (three clip and
// transform settings a paint to none), glyph frames masked four pixels at a time (30 K to 15 K
// each), drawn texts without breaks or marks laid out as they are. With everyone's work: 5.80 M
// against the anchor's 4.46 M (1.30x); CPU time under load average 4: 0.93 ms against 0.60 ms
// (1.54x). Left in the paint: shaping and drawing the label and caption glyphs (about 0.9 M, as
// the anchor pays per text), which Qt does and the pixels depend on.
// Creating, parenting and showing controls (callgrind, growth between 2 and 12): drawn controls
// and labels make their widget inside their parent's, not as a window moved there, and a new
// widget is marked hidden without a hide event: 6.18 M to 6.13 M on the same base (the main
// window's widgets made, 0.73 M to 0.70 M); with main meanwhile 6.14 M. CPU time (load average 10):
// 1.28 ms against 0.75 ms. Kernel time is not page faults (0.5 a start-up) nor mmap (none a
// start-up): it is one eventfd write per event Qt posts (about 48 a start-up: a polish request
// per widget made, an update per widget shown), the anchor pays 91. Where ours' CPU goes beyond
// instructions: malloc's slow path (3,900 allocations a start-up against the anchor's 2,000, half
// of them missing the thread cache; 20 % of the hidden windows' creation time), and labels
// measured when their widgets are made (about 7 % of the start-up's CPU time).
// The hidden windows' creation (callgrind, growth between 2 and 12): 1.85 M to about 1.66 M of
// 6.17 M to 5.99 M a start-up. Grids set up step by step lay themselves out once when a layout
// hold ends (the string grid's constructor and the windows' grid set-ups; 141 K to 33 K), grids
// without a widget look for no cell to redraw, item lists take a whole list over instead of
// copying it, labels waiting to be measured move sideways without measuring. Left there: making
// the controls (SetParent, SetBounds, fonts followed, about 0.7 M) and column headers stored
// again at each header set (O(n^2), 60 K).
// Making the hidden windows' controls (callgrind, growth between 2 and 12): creating the windows
// 2.12 M to 1.93 M a start-up (main window included), 5.70 M to 5.48 M in all; 2,780 to 2,720
// allocations while creating. Controls held by their left and top edges keep no anchor distances,
// one resized before it has children moves none (0.10 M), containers keep a Tab order of their own
// only once one is set, an auto-size label placed outright is not measured first (0.10 M in all).
// CPU time (load average 10, same runs, four each): 1.49x to 1.45x the anchor. Left: about 2.5 K
// instructions a control (constructors and the live-control registry 0.4 K, SetParent 0.7 K with
// the parent's font followed and notified, names and texts), grids laid out three times while
// their constructors run (25 K); the tab bar measure is kept per process, so only a real start-up
// pays its QTabWidget (0.2 M once).
// The main window made, shown and painted (callgrind, growth between 2 and 12): created 518 K to
// 485 K (the corner pictures' pixels worked out by the compiler), shown 1.171 M to 1.151 M (labels
// laid out without a list of their lines); 5.44 M in all with everyone's work, CPU time (load
// average 11) 1.00 to 1.03 ms against 0.70 ms. Showing costs what the anchor's does per widget (two
// eventfd writes each, for the polish request and the update Qt posts; accessibility; move and
// resize events), painting too (a glow button 65 K, a QPushButton 68 K); ours adds measuring the
// labels (0.35 M, the shaping QLabel does when painting) and looks (0.21 M: the form's palette and
// font resolved through its 21 widgets, three grey labels' palettes, eight bold fonts). Its CPU
// beyond instructions is the instruction cache (36 K I1 misses showing, the anchor 4.5 K: shaping a
// label runs more code than the cache holds) and the eventfd writes (17 % of showing). No gain:
// looks pushed as widgets are made (children made in a parent with a palette and font of its own
// cost more than propagating them), the form's look first, all labels measured before the widgets.
// Forms and windowed controls told by their own marks in the event bridge (no dynamic_cast at
// every resize, focus or key): showing 1.141 M; 5.34 M in all with everyone's work, CPU time (load
// average 10) 0.90 ms against 0.62 ms (1.45x).
// Column headers: a set writes its one entry of the header list while the list holds every item's
// header, and the collection's update rebuilds the list only when it does not: the LoRaWAN
// window's Set_Lang 61.8 K instructions a start-up to 22.8 K, the collection's updates 15.3 K to
// 2.9 K. SyncColumns (adding items, 25 K) is linear; each item's fonts, pens and lists cost it.
// Allocations (dhat, growth between 2 and 12): 3,712 a start-up to 3,414 on the round's base, the
// text table making a built-in text a string when first read (377 read, 153 allocating, of 628;
// 381 copied before), component names taken as views (no string built per name), English.lng
// looked for once; callgrind 5.695 M to 5.569 M. Hints copied from the table without making its
// string: 68 allocations and 41 K fewer. CPU time (load average 5, same runs): ours 0.91 ms
// against 0.61 ms (1.48x) at the round's start, 0.85 ms against 0.61 ms (1.35 to 1.41x) with
// everyone's work. Left: component names (114 long ones allocate), captions and hints copied
// into each control, the M-Bus combo lists' 114 item strings.
// Creating controls (callgrind, growth between 2 and 12, on main at fd63870): 5.43 M to 5.36 M a
// start-up; notifications pass a shorter message switch (Dispatch 56 K to 29 K), a new font takes
// its default key spelled out (25 K), setting a Tab stop sends nothing (no control listened).
// A new control draws its id (a locked step) before writing its fields and makes its font with its
// handler: +15 K instructions, but the constructors' share of CPU samples 1.47 % to 1.20 % (the
// locked step waited for the fresh fields to reach memory); with it, CPU time (load average 7, interleaved,
// three runs each) 1.44x to 1.42x the anchor. Left: cold memory written by each control (TEdit 1,112 bytes,
// TComboBox 1,240: past malloc's small sizes, so each takes its slow path and may consolidate), the grids
// laid out three times by their constructors (25 K, needs a hold across the whole constructor
// chain), parent fonts followed with a real change each (0.55 K notifications a start-up).
// Showing and painting the main window (callgrind, growth between 2 and 12, from main at 1ef5fab):
// 5.13 M to 4.83 M instructions a start-up, TForm::ShowWindow 1.145 M to 0.89 M. A paint of a
// whole drawn widget sets no clip (17 K); a label's widget is a plain widget drawing its text, not
// a QLabel (74 K); labels draw in their own font and colours, so Qt gets no palette and font for
// them (88 K); a window whose widgets all draw themselves fills its background and gives Qt no
// palette or font to resolve through them (110 K); a drawn widget made in a hidden window is
// marked hidden without a hide event (10 K). Renders byte-identical. CPU time (load average 9,
// interleaved, three runs each): ours 0.78 to 0.82 ms against 0.61 to 0.63 ms (1.25 to 1.30x),
// from 1.38 to 1.40x. Left: Qt's cost per widget (a posted polish request and update, an eventfd
// write each), shaping the label and caption texts (about 0.5 M) and drawing their glyphs.
// Creating the hidden windows' controls (callgrind, growth between 2 and 12, on main at 1ef5fab):
// a control joins the live ones (the registry PostMessage and the focus use) when its id is first
// handed out, not when it is made: 5.12 M to 4.95 M a start-up, creating the windows 1.60 M to
// 1.51 M (destroying them 0.09 M less, not timed); a page control finds its tab bar measure by
// the font's identity before making a QFont to compare (creating 18 K less). With everyone's work:
// 4.65 M; CPU time (load average 6, interleaved, two runs): ours 0.77 ms against 0.61 ms (1.26 to
// 1.27x). Menu items make their QAction when a menu or the action is first needed: 4.65 M to
// 4.59 M (creating 29 K less, the rest in destruction). No gain: constructors setting bounds and colour
// without notifications (8 K), one pass per side when aligning children. Left: a real font change per control
// parented in a window whose font is not the default (Verdana forms; 0.1 M with the label re-measures it
// starts), malloc's slow path for each control object (about 400 instructions each after a teardown), grids
// laid out three times in their constructor chain (about 25 K). Strings and allocations while creating the
// windows (dhat, growth between 2 and 12, on main at 066dfc6): 3,083 allocations a start-up to 2,659.
// Controls take their text as a view and store it moved, and Set_Lang hands them the text table's views (a
// built-in text copied once, into the control, not first into the table: 85 and the literals' temporaries);
// lists given a static table keep views until changed or read as a vector (the M-Bus and LoRa lists, 120);
// component names up to 39 bytes kept in place (114); glow buttons hold their fade stepper (77). CPU time
// (load average 6, interleaved, two runs each): main at 066dfc6 1.35x the anchor; with this and
// everyone's work 1.28 to 1.30x (0.78 to 0.79 ms against 0.61 ms); callgrind then 4.84 M
// instructions a start-up (created, shown, idle and destroyed, on main at 6717ff8). Left: long
// captions (81) and hints (62) copied into their controls, label texts copied to measure (12).
// The round's work together (main at bf590c7): callgrind 4.37 M instructions a start-up against
// the anchor's 4.44 M (5.11 M at the round's start); CPU time, interleaved medians of ten, load
// average 5 to 7: 0.74 to 0.75 ms against 0.60 to 0.61 ms (1.22x to 1.23x; 1.38x at the start).
// Then the composition grew to 48 windows and start-up made every one of them: callgrind, growth
// between 2 and 12 repetitions, 20.7 M instructions a start-up against the anchor's 4.46 M (4.6x);
// CPU time under load average 12: 5.49 ms against 1.12 ms. Of it 14.7 M creating the hidden windows
// (the scan window 3.0 M, the OPC UA server entry 2.3 M with its multi-line edits, the table
// editors 0.15 to 0.75 M each, mostly their grids' columns), 3.5 M destroying them (not timed).
// Now a window other than the main one is made when its instance is first used (app/WindowRef.h;
// a language change makes the waiting ones first, with the texts they would have had): 2.83 M
// against 4.46 M (0.63x); created 0.24 M, shown and painted 1.43 M, destroyed 0.24 M. CPU time under
// load average 21, medians of five: 0.46 ms against 0.69 ms. What is left is the main window
// alone; a window's first opening now pays its making (the scan window about 3 M, 1 to 2 ms).
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/UVelmariceFirmWare.h"
#include "app/Windows.h"
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "bench/WindowPerRun.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"
#include "program/Composition.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

struct TProgramFolder {
  TProgramFolder() {
    Path = (std::filesystem::temp_directory_path() /
            ("velmaric_startup_bench_" + std::to_string(std::random_device{}())))
               .string();
    std::filesystem::create_directories(Path);
    SetProgramFolder(Path);
  }
  ~TProgramFolder() {
    SetProgramFolder("");
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  std::string Path;
};

// Started per run, torn down outside the timing.
struct TStartUpOurs {
  TProgramFolder Folder;
  bool Started = false;
  TStartUpOurs() {
    Application->Initialize();
    // As the program starts: its composition names the windows to create.
    Set_Composition(Velmaric_Composition());
  }
  TStartUpOurs(const TStartUpOurs&) = delete;
  TStartUpOurs& operator=(const TStartUpOurs&) = delete;
  ~TStartUpOurs() { Reset(); }
  void Run() {
    Started = true;
    Create_Windows(TWindowOwner::Free);
    FVelmariceFirmWare->Show();
    Application->ProcessMessages();
  }
  void Reset() {
    if (!Started) return;
    Started = false;
    Destroy_Windows();
    Reset_Shared_State();
    // A real start-up finds the text table empty: the last round's texts go with its teardown.
    Lang_Texts = TLangTable();
    Application->ProcessMessages();
  }
};

struct TStartUpAnchor : TWindowPerRun {
  TStartUpAnchor() { Application->Initialize(); }
  void Run() {
    QWidget* window = Make(700, 400);
    for (int i = 0; i < 20; ++i) {
      auto* button = new QPushButton(QString("Step %1").arg(i), window);
      button->setGeometry(80 + (i % 2) * 170, 10 + (i / 2) * 34, 160, 30);
      auto* label = new QLabel(QString("Label %1").arg(i), window);
      label->setGeometry(10, 10 + i * 18, 60, 16);
    }
    window->show();
    QApplication::processEvents();
  }
};

[[maybe_unused]] const bool StartUp_Pair =
    Register_Pair<TStartUpOurs, TStartUpAnchor>("StartUp", benchmark::kMillisecond);

} // namespace
