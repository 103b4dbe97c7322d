#pragma once
// The frame that every window beside the main window repeats, done once: the captions from the
// message service, FormShow at each showing, the zoom step with its keys, the colours and the
// place on the screen. A window built on it states only its own controls and handlers.
//
// At each showing, in this order: the card deck's zoom is kept in SavedZoom (when the deck
// follows the dialog), the window takes FormColor, the captions are applied, FormShow runs, the
// styled buttons take the theme's colours, the zoom step is applied (through FormResize) and the
// window takes its place.
#include <QDialog>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/graphic_types.h"
#include "core/options.h"

class QKeyEvent;

// What the frame does for one window.
struct TFrameSettings {
  int TOption::*Zoom = nullptr;    // the window's zoom step; none: the window does not zoom
  TRect TOption::*Rect = nullptr;  // given at each showing (when it is not empty), kept as a dialog closes
  bool TOption::*Maximized = nullptr;  // a window that may be maximized: so it comes back, kept with Rect
  bool CentredOnOwner = false;     // each showing centres the window on its owner
  bool FormColored = false;        // each showing fills the window with FormColor
  bool DeckFollowsZoom = false;    // the card deck takes the dialog's zoom step while it is open
  bool FormShowQueued = false;     // the showing waits for the event loop, so that FormShow may end the dialog
};

// Fills a control's background with a colour, its children's too where they take their parent's.
void FillWithColor(QWidget& control, TColor color);

template <class TWindow>  // QWidget or QDialog
class TFormFrame : public TWindow {
 public:
  // The window's own part of each showing.
  virtual void FormShow() {}
  // The window's own layout after a resize and after each zoom step; it never runs inside itself,
  // so it may resize the window. The zoom step waiting is applied here; an override calls
  // ApplyPendingZoom where the zoom belongs among its steps.
  virtual void FormResize() { ApplyPendingZoom(); }
  // The window's own part of each zoom step (pictures, fonts and least sizes of its controls that
  // follow the step), run as the step is applied: the room the step needs is judged after it.
  virtual void ZoomControls() {}
  // A zoom key (Ctrl held, zooming allowed) steps the window's zoom and zooms it; other keys do
  // nothing.
  virtual void FormKeyUp(const QKeyEvent& key);

  // The zoom step the window is drawn at now.
  int AppliedZoom() const { return DialogZoom; }
  // The client size the window cannot do without at the zoom step applied: a window that fits the
  // work area takes no step up at which it would not. The least its layout allows, unless told
  // otherwise.
  virtual QSize NeededSize() const;

 protected:
  TFormFrame(const TFrameSettings& frame, QWidget* parent, Qt::WindowFlags flags = {});

  // The control's caption (for the window itself its title) from the message service, under the
  // window's class and the control's objectName; now and at every showing, since the interface
  // language may change in between.
  void Caption(QWidget* control, const char* english);
  // A control of the window, made with its constructor's arguments, named for its component and
  // captioned as Caption does; with no caption its text is the window's to set.
  template <class TControl, class... TArgs>
  TControl* NewControl(const char* name, const char* english, TArgs&&... args) {
    auto* control = new TControl(std::forward<TArgs>(args)...);
    control->setObjectName(name);
    if (english) Caption(control, english);
    return control;
  }
  // A text of the window from the message service under a name that is no control's.
  std::string CaptionOf(const char* name, const char* english) const;

  // The window's zoom step, when one is waiting; the card deck follows when it does.
  void ApplyPendingZoom();
  // Steps the window's zoom as the zoom key of that code does (core/zoom_steps.h).
  void ZoomWithKey(uint16_t code);
  // The window and its styled buttons drawn at a zoom step.
  void ZoomTo(int step);

  // The window's place kept in the settings that give it back (Rect, Maximized).
  void KeepPlace();

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The zoom keys act on their press; a release does nothing, so the release of a key whose press
  // closed another window never zooms this one.
  void keyPressEvent(QKeyEvent* event) override;

  const TFrameSettings Frame;
  int DialogZoom = 0;          // the zoom step applied
  bool RezoomPending = false;  // the next FormResize applies the window's zoom step

 private:
  void ShowFrame();
  void ApplyCaption(QWidget* control, const char* english);
  // reported: for a size the window system reported, not one of the program's
  void RunFormResize(bool reported = false);

  std::vector<std::pair<QWidget*, const char*>> Captions;  // each control with its English caption
  bool Resizing = false;
  bool ZoomOpening = false;  // the pending step is the one the window opens at
};

extern template class TFormFrame<QWidget>;
extern template class TFormFrame<QDialog>;

// The frame of a window that is never modal.
using TWindowFrame = TFormFrame<QWidget>;

// The frame of a dialog: Esc closes it, and every way out passes FormClose.
class TDialogFrame : public TFormFrame<QDialog> {
 public:
  // The dialogs' results.
  enum { mrOK = 1, mrCancel = 2, mrYes = 6, mrNo = 7, mrClose = 11 };

  // Ends the dialog with its result, through FormClose while it is shown.
  void done(int result) override;
  // The rectangle kept, the card deck's zoom given back and the dialog back at its own size, so
  // that the next showing starts from there.
  virtual void FormClose();

 protected:
  TDialogFrame(const TFrameSettings& frame, QWidget* parent);
  // Esc closes the dialog with mrClose: neither OK nor Cancel.
  void keyPressEvent(QKeyEvent* event) override;
};
