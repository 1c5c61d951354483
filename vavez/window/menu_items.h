#pragma once
// Handles of the editor's menu items. A handle names one row of the main
// window's menu tables by the row's object name, so a command reaches its
// item without spelling the name. A name missing from the window is a
// programmer error: the lookup logs it and gives nullptr, and a test checks
// that every handle names exactly one item of the built window. Add a
// handle here when a command needs an item it does not fill from a row.

#include <cstdint>
#include <span>
#include <string_view>

class QAction;
class QObject;

namespace tarvo {

// The handles, in alphabetical order.
#define TARVO_MENU_ITEMS(X) \
  X(AngielskiOpis) X(BelkiCiagle) X(BelkiPlyty) X(BrzegiMat) X(BrzegiSkurcz) X(CalyCAD) X(CalyModelFrag) \
  X(CofnijBelki) X(CofnijKrok) X(DataNaRys) X(DodajBelkiZPlikow) X(DodajLuk) X(DodajOpis) X(DodajPret) \
  X(DodajSiatkeSkurcz) X(DodajSiatkeT) X(Dynamika) X(EdytujRuch) X(FormatPokaz) X(FragIJK) X(FragOkno) \
  X(FragWspolrzedne) X(Fundamenty) X(Gabaryty) X(IkonaKoncow) X(IkonyMas) X(IkonyWezlow) X(InnyOpis) \
  X(KolorySkurcz) X(KoloryTer) X(LamanaWybor) X(LinieTer) X(LukWybor) X(LustroProstopadle) X(LustroWez) \
  X(MapaMat) X(MatBeton) X(Nastepny) X(NiemieckiOpis) X(NowySchematObc) X(NumeryBelekPok) X(NumeryWezlowPok) \
  X(ObliczanyNowy) X(ObrocPrz) X(ObrocUklad) X(ObrocUkladBelki) X(ObrotOsi) X(OdchylkaWybor) X(OdcinekWybor) \
  X(Odleglosci) X(OknoWybor) X(OpisZadania1) X(Oprogramie) X(OsieiPoziomy) X(Osieipoziomy1) X(PionowaX) \
  X(PionowaY) X(PionowaZ) X(PlaszczWybor) X(PodlozePokaz) X(PokazBT) X(PokazCAD) X(PokazCieg) \
  X(PokazIkonyPodpor) X(PokazIkonyWezlow) X(PokazImp) X(PokazKonce) X(PokazMasy) X(PokazMat) X(PokazNielinP) \
  X(PokazObc) X(PokazPodloze) X(PokazPodpory) X(PokazPrz) X(PokazPrzeguby) X(PokazRozlozone) X(PokazSuflera) \
  X(PokazTory) X(PokazUkladyWez) X(PokazUsunFrag) X(PokazWiezy) X(PokazWsp) X(PokazWspWezlow) X(PokazWym) \
  X(PokazZalezne) X(PolaczWez) X(PolskiOpis) X(PoradyiOpisy) X(PrzegubyPokaz) X(PrzywrocBelki) X(Raport1) \
  X(RzutnaXY) X(RzutnaXZ) X(RzutnaYZ) X(SiatkaWybor) X(SkalujMont) X(SkalujPrzem) X(SkalujSilyL) X(SkalujSilyS) \
  X(SkalujSkurcz) X(SkalujT1) X(SkalujdT1) X(SkasujBelki) X(Skurczone) X(SlupkiSkurcz) X(SlupkiTer) X(Spirala) \
  X(Statyka) X(StronaMinus) X(StronaPlus) X(Symetrie) X(TylkoWezly) X(UkladyBelek) X(UkladyWezlowe) \
  X(UstalPodzial) X(UstalPrzekroj) X(UstawPrz) X(UsunAllPrz) X(UsunAllPrzem) X(UsunAllWsp) X(UsunAllWym) \
  X(UsunBelki) X(UsunCAD) X(UsunFrag) X(UsunObr) X(UsunOstOdcinek) X(UsunOstPret) X(UsunRuch) X(UsunZbednePdp) \
  X(WektorySkurcz) X(WektoryTer) X(WezZalpokaz) X(WielokatWybor) X(WokolX) X(WokolY) X(WokolZ) X(WrocBelki) \
  X(WymiarPionowy) X(WymiarPoziomy) X(WymienCAD) X(ZadajCieg) X(ZakonczProsta) X(ZakonczWybor) X(ZapiszJako) \
  X(ZapiszSzkic) X(ZarysModelu) X(Zerowanie) X(ZmienModel) X(Zoom1_1) X(ZoomKlikiem) X(ZoomOknem) X(ZostawFrag)

enum class MenuItem : std::uint16_t {
#define TARVO_MENU_ITEM_ENUM(name) name,
  TARVO_MENU_ITEMS(TARVO_MENU_ITEM_ENUM)
#undef TARVO_MENU_ITEM_ENUM
};

// The items of the selection tools 1 to 6 ("Wybór oknem" .. "Płaszczyzną"),
// in the order of the tools' numbers.
inline constexpr MenuItem kSelectionToolItems[] = {MenuItem::OknoWybor,     MenuItem::OdcinekWybor,
                                                   MenuItem::LamanaWybor,   MenuItem::LukWybor,
                                                   MenuItem::WielokatWybor, MenuItem::PlaszczWybor};

// The object name of the item's row.
std::string_view menuItemName(MenuItem item);
// Every handle, in the order above.
std::span<const MenuItem> allMenuItems();

// The item named `name` among the children of `root`; nullptr, with the name
// logged as an error, when there is none.
QAction* findMenuItem(const QObject& root, std::string_view name);
inline QAction* findMenuItem(const QObject& root, MenuItem item) { return findMenuItem(root, menuItemName(item)); }

}  // namespace tarvo
