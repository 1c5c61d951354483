// Choosing the list kind and dispatching to its builder.

#include "vavez/lists/list_build.h"

#include "vavez/lists/list_builders.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

ListKind activeListKind(const EditorState& s) {
  const ListFlags& l = s.listFlags;
  const PickFlags& f = s.flags;
  const std::pair<bool, ListKind> order[] = {
      {l.ReportListPending, ListKind::Report},
      {f.NodeListPending, ListKind::Nodes},
      {f.BarListPending, ListKind::Bars},
      {s.data.SectionNumbersShown, ListKind::Sections},
      {f.SupportListPending, ListKind::Supports},
      {l.SupportTypeListPending, ListKind::SupportTypes},
      {f.HingeListPending, ListKind::Hinges},
      {f.MassListPending, ListKind::Masses},
      {f.NodalForceListPending, ListKind::NodalForces},
      {l.LineLoadTypeListPending, ListKind::LineLoadTypes},
      {f.LineLoadListPending, ListKind::LineLoads},
      {f.TemperatureListPending, ListKind::Temperatures},
      {f.IncrementListPending, ListKind::Increments},
      {f.ShrinkageListPending, ListKind::Shrinkage},
      {f.TensioningListPending, ListKind::Tensioning},
      {f.DisplacementListPending, ListKind::Displacements},
      {l.SchemeSumsListPending, ListKind::SchemeSums},
      {f.RemovedDofListPending, ListKind::RemovedDofs},
      {f.DependentNodeListPending, ListKind::DependentNodes},
      {l.SubsoilTypeListPending, ListKind::SubsoilTypes},
      {f.SubsoilListPending, ListKind::Subsoil},
      {f.MovingForceListPending, ListKind::MovingForces},
      {f.FieldForceListPending, ListKind::FieldForces},
      {l.MovingLoadDefinitionPending, ListKind::MovingLoadDefinition},
  };
  for (const auto& [on, kind] : order)
    if (on) return kind;
  return ListKind::None;
}

std::string listCaption(ListKind kind, const ModelStore& store) {
  switch (kind) {
    case ListKind::Report: return "Raport";
    case ListKind::Nodes: return "Współrzędne węzłów";
    case ListKind::Bars: return "Lista elementowa";
    case ListKind::Sections: return "Lista przekrojów";
    case ListKind::Supports: return "Warunki podporowe";
    case ListKind::SupportTypes: return "Lista typów podpór";
    case ListKind::Hinges: return "Lista przegubów";
    case ListKind::Masses: return "Masy skupione";
    case ListKind::NodalForces: return "Siły skupione";
    case ListKind::LineLoadTypes: return "Typy obciążeń liniowych";
    case ListKind::LineLoads: return "Lista sił liniowych";
    case ListKind::Temperatures: return "Temperatury węzłowe";
    case ListKind::Increments: return "Przyrosty temperatur";
    case ListKind::Shrinkage: return "Lista skurczów";
    case ListKind::Tensioning: return "Lista naciągów";
    case ListKind::Displacements: return "Przemieszczenia wstępne";
    case ListKind::SchemeSums: return "Sumy sił w schematach";
    case ListKind::RemovedDofs: return "Odebrane stopnie swobody";
    case ListKind::DependentNodes: return "Wezły zależne";
    case ListKind::SubsoilTypes: {
      const int k = store.header.subsoilKind;
      return k > 2 ? "Podłoże Winklera" : k == 2 ? "Podłoże jednorodne" : k == 1 ? "Podłoże uwarstwione" : "";
    }
    case ListKind::Subsoil: return "Podłoże";
    case ListKind::MovingForces: return "Siły ruchome";
    case ListKind::FieldForces: return "Siły z pliku";
    default: return "";
  }
}

std::string listTopic(ListKind kind, const ModelStore& store, bool help) {
  switch (kind) {
    case ListKind::Nodes: return "Pokaż/Węzły/Lista";
    case ListKind::Bars: return "Pokaż/Elementy/Lista";
    case ListKind::Sections: return "Pokaż/Przekroje/Lista";
    case ListKind::Supports: return "Pokaż/Podpory/Lista";
    case ListKind::SupportTypes: return "Pokaż/Podpory/Typy podpór";
    case ListKind::Hinges: return "Pokaż/Przeguby/Lista";
    case ListKind::Masses: return "Pokaż/Masy skupione/Lista";
    case ListKind::NodalForces: return "Pokaż/Siły skupione/Lista";
    case ListKind::LineLoadTypes: return "Pokaż/Typy obc.liniowych/Lista";
    case ListKind::LineLoads: return "Pokaż/Obc.liniowe/Lista";
    case ListKind::Temperatures: return "Temperatura/Lista";
    case ListKind::Increments: return "Przyrost temperatury/Lista";
    case ListKind::Shrinkage: return "Skurcze/Lista";
    case ListKind::Tensioning: return "Naciągi/Lista";
    case ListKind::Displacements: return "Przemieszczenia wstępne/Lista";
    case ListKind::SchemeSums: return "Obciążenia/Sumy sił";
    case ListKind::RemovedDofs: return "Stopnie swobody/Lista";
    case ListKind::DependentNodes: return "Węzły zależne/Lista";
    case ListKind::SubsoilTypes: {
      if (!help) return "Podłoże/Lista";
      // The "?" explains the window as captioned: a job without subsoil
      // opens it as the layered one, a derived job as the Winkler one.
      const int k = store.header.subsoilKind;
      return k > 2 ? "Podłoże Winklera/Lista" : k == 2 ? "Podłoże jednorodne/Lista" : "Podłoże uwarstwione/Lista";
    }
    case ListKind::Subsoil: return help ? "Podłoże/Lista elementów" : "Elementy na podłożu/Lista";
    case ListKind::Report: return "Raport";
    // No topic comes up when these open; "?" explains them.
    case ListKind::MovingForces: return help ? "Siły ruchome/Lista" : "";
    case ListKind::FieldForces: return help ? "Siły z pliku/Lista" : "";
    case ListKind::MovingLoadDefinition: return help ? "Definicja sił ruchomych" : "";
    default: return "";
  }
}

Result<BuiltList> BuildList(ListKind kind, ListInput& in) {
  using namespace lists;
  switch (kind) {
    case ListKind::None: return buildTable({}, {}, in.measurer);
    case ListKind::Report: return reportList(in);
    case ListKind::Nodes: return nodeList(in);
    case ListKind::Bars: return barList(in);
    case ListKind::Sections: return sectionList(in);
    case ListKind::Supports: return supportList(in);
    case ListKind::SupportTypes: return supportTypeList(in);
    case ListKind::Hinges: return hingeList(in);
    case ListKind::Masses: return massList(in);
    case ListKind::NodalForces: return nodalForceList(in);
    case ListKind::LineLoadTypes: return lineLoadTypeList(in);
    case ListKind::LineLoads: return lineLoadList(in);
    case ListKind::Temperatures: return temperatureList(in);
    case ListKind::Increments: return incrementList(in);
    case ListKind::Shrinkage: return shrinkageList(in);
    case ListKind::Tensioning: return tensioningList(in);
    case ListKind::Displacements: return displacementList(in);
    case ListKind::SchemeSums: return schemeSumsList(in);
    case ListKind::RemovedDofs: return removedDofList(in);
    case ListKind::DependentNodes: return dependentNodeList(in);
    case ListKind::SubsoilTypes: return subsoilTypeList(in);
    case ListKind::Subsoil: return subsoilList(in);
    case ListKind::MovingForces: return movingForceList(in, false);
    case ListKind::FieldForces: return movingForceList(in, true);
    case ListKind::MovingLoadDefinition: return movingLoadReport(in);
  }
  return BuiltList{};
}

}  // namespace tarvo
