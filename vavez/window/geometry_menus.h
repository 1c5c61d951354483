#pragma once
// The node, element, property and boundary-condition menus of the main
// window: "Węzły", "Elementy", the line/arc popup, the bar-drawing items of
// the sketch's menu, "Materiał", "Przekrój", "Przeguby", "Podpory",
// "Podłoże" and "Więzy". The handlers choose the operation and its mode,
// set the flags the pick dispatcher reads and keep the display checks, which
// live in the editor's state, in step between twin items; the operations
// are the slots of the geometry and property families, and an item whose
// slot is empty is disabled.

#include <QObject>
#include <QPoint>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "common/core/user_interface.h"
#include "vavez/window/menu_items.h"

class QAction;
class QFrame;
class QMenu;
class QWidget;

namespace tarvo {

class Canvas;
class TFormDane;
struct EditorState;

// Shared by both families.
class MenuCommandsBase : public QObject {
 public:
  MenuCommandsBase(TFormDane& form, UserInterface& ui);

  // `PopupPoint`: where the last panel button was clicked.
  QPoint PopupPoint;

 protected:
  EditorState& editor() const;
  QAction* item(MenuItem name) const;
  void topic(std::string_view name);
  // Sets the check of every item of `names` that exists (twin items in
  // two menus show one option).
  void showCheck(bool on, std::initializer_list<MenuItem> names);
  void openAtPopupPoint(QMenu* menu);
  void rememberPopupPoint();
  static void call(const std::function<void()>& slot);
  static void call(const std::function<void(int)>& slot, int argument);

  TFormDane& form_;
  UserInterface& ui_;
};

class NodeElementCommands : public MenuCommandsBase {
 public:
  NodeElementCommands(TFormDane& form, UserInterface& ui);

  // The panel buttons.
  void LabelWezlyClick();
  void LabelElemClick();
  // Handlers with logic of their own.
  void PrzesunPoProstejClick();
  void ObrocWezClick();
  void UsunZbedneWezClick();
  void LustroWezClick();
  void LustroProstopadleClick();
  void ProstaWezClick();
  void LukWezClick();
  void PokazUkladyWezClick();  // shared with "Układy węzłowe" of the show menu
  void ZadajImpClick();
  void PokazImpClick();
  void NoweMiejsceClick();
  void CofnijProstaClick();
  void DodajPretClick();
  void ObrocUkladBelkiClick();
  void SkasujBelkiClick();
  void CofnijBelkiClick();
  void WrocBelkiClick();
  void PokazCiegClick();
  void PokazBTClick();
  void PokazKonceClick();  // shared with "Końców belek" of the show menu
  void OdczytKonceClick();
  void UsunKonceClick();
  void ZapiszPlikiBelClick();
  void NastepnyClick();
  void SiatkaWyborClick();
  void BelkiCiagleClick();
  // The hide and restore picks of bars (mode 1: the bars on view are marked
  // pickable, and the hidden ones shown, before the pick).
  void StartHideElements(int mode);
  void StartUnhideElements(int mode);

 private:
  void stepUndo(int delta);
  void toggleLayer(bool& option, std::initializer_list<MenuItem> names,
                   const std::function<void()>& draw);
};

class PropertyCommands : public MenuCommandsBase {
 public:
  PropertyCommands(TFormDane& form, UserInterface& ui);

  void LabelMaterialClick();
  void LabelPrzekrojClick();
  void LabelPrzegubyClick();
  void LabelPodporyClick();
  void LabelPodlozeClick();
  void LabelWiezyClick();

  void PokazMatClick();
  void MapaMatClick();
  void BrzegiMatClick();
  void PokazPrzClick();
  void CzytanyPrzClick();
  void ParametryPrzClick();
  void UsunAllPrzClick();
  void ObrocPrzClick();
  void UstawPrzClick();
  void PrzegubyPokazClick();  // shared with "Przeguby" of the show menu
  void PlatwiowyPrgClick();
  void UsunZbednePdpClick();
  void OdczytSztywPodpClick();
  void ZadajNielinPClick();
  void PokazNielinPClick();
  void OdczytNielinPClick();
  void UsunNielinPClick();
  void PodlozePokazClick();  // shared with "Pokaż podłoże" of the show menu
  void OdczytPodlozaClick();
  void PokazWiezyClick();
  void WezZalPokazClick();  // shared with "Węzły zależne" of the show menu

  // `PanelPrz` with `PaintBoxPrz`: the section on view, drawn by
  // `DrawSectionOutline` (registered by the section outlines' owner) while
  // SectionContours holds figures.
  QFrame* PanelPrz = nullptr;
  QWidget* PaintBoxPrz = nullptr;
  std::function<void(Canvas& canvas, int width, int height)> DrawSectionOutline;
  // What PaintBoxPrz paints on `canvas` of its size.
  void PaintBoxPrzPaint(Canvas& canvas);

 private:
  void forceNonlinearShown();
};

struct GeometryMenus {
  NodeElementCommands* nodes = nullptr;
  PropertyCommands* properties = nullptr;
};

// Fills the menus (made empty by the window), connects the panel buttons
// and the sketch menu's bar-drawing items. The window owns the commands.
GeometryMenus installGeometryMenus(TFormDane& form, UserInterface& ui);

}  // namespace tarvo
