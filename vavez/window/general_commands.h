#pragma once
// The general, view and zoom commands of the editor's main window: the
// selection tools and display checks of its menus, the general menu, the
// view directions, the zoom button and its menu, the wheel, the scheme and
// section up-downs, and the controls the zoom state machine drives.

#include <QObject>
#include <QPoint>

class QAction;

#include "common/core/user_interface.h"
#include "common/picture/view_state.h"
#include "common/picture/view_zoom.h"
#include "platform/core/settings.h"

namespace tarvo {

class TFormDane;
struct EditorState;
enum class UpDownButton;

class GeneralCommands : public QObject, private ZoomControls {
 public:
  // The window, the settings and the user interface outlive the commands,
  // which the window owns.
  GeneralCommands(TFormDane& form, Settings& settings, UserInterface& ui);

  void wheelZoom(int steps, QPoint windowPoint, bool ctrlAlone);
  void UpDownNrObcClick(int direction);
  void UpDownPrzClick(UpDownButton button);
  void LabelOgolneClick();
  void PopupMenuWyborPopup();
  void SpeedButtonMenuClick();
  void LabelZoomClick();
  void ZoomOknemClick();
  void ZoomKlikiemClick();
  void Zoom1_1Click();
  // The rectangle of a window zoom has been dragged.
  void zoomToRectangle();
  void LabelOsieClick();
  void OpisZadania1Click();
  void NumeryWezlowPokClick();
  void NumeryBelekPokClick();
  void SkurczoneClick();
  void ZarysModeluClick();
  void PokazSufleraClick();
  void ZapiszJakoClick();
  void setViewFromMenu(ViewDirectionKind kind, int code);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void connectItems();
  void setZoomCaptionColour();
  ZoomContext zoomContext();

  // ZoomControls.
  bool prompterShown() const override;
  void showPrompterTopic(std::string_view topic) override;
  void showPrompt(std::string_view text) override;
  void enableMainButtons(bool enabled) override;
  void enableDrawButtonByState() override;
  void SetPickMenuItems(bool shown) override;
  bool windowPickPending() const override;
  void startWindowPick() override;
  void setFinishVisible(bool visible) override;
  void setZoomButton(ZoomButtonLook look) override;
  void setZoomStatus(std::string_view text) override;
  void setPictureCursor(PictureCursor cursor) override;
  void setStatusBarCursor(StatusBarCursor cursor) override;
  void setStatusBarEnabled(bool enabled) override;
  void setZoomWindowItemVisible(bool visible) override;
  void setZoomOneItemVisible(bool visible) override;
  void openZoomPopup() override;
  void repaint() override;

  // `PopupPoint`: where the last menu button was clicked; its menu opens
  // there even when the prompter came up in between and the mouse moved.
  QPoint PopupPoint;
  // The fragment item that last lost its tick to another: a fragment
  // dialog cancelled gives the tick back to it.
  QAction* lostFragmentTick_ = nullptr;
  TFormDane& form_;
  EditorState& state_;
  Settings& settings_;
  UserInterface& ui_;
};

}  // namespace tarvo
