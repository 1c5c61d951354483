#pragma once
// Each record type bound once to the extension of its job file; the
// compiler checks every binding against the job file set (job_file.h).

#include "jobfiles/calc_model_records.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/load_records.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/load_type_records.h"
#include "jobfiles/property_records.h"
#include "jobfiles/result_records.h"
#include "jobfiles/results_program_records.h"
#include "jobfiles/stress_envelope_records.h"
#include "jobfiles/support_records.h"
#include "jobfiles/switched_records.h"
#include "jobfiles/job_file.h"

namespace tarvo::files {

inline constexpr JobFile<TBarRec> kBEL{"BEL"};
inline constexpr JobFile<TCadSegmentRec> kCAD{"CAD"};
inline constexpr JobFile<TEquationBarRec> kBES{"BES"};
inline constexpr JobFile<TDerivedLoadFactorRec> kDEF{"DEF"};
inline constexpr JobFile<TMovingLoadRec> kDRU{"DRU"};
inline constexpr JobFile<TSubsoilElementRec> kEGR{"EGR"};
inline constexpr JobFile<TElementGroupRec> kGRP{"GRP"};
inline constexpr JobFile<TImperfectionRec> kIMP{"IMP"};
inline constexpr JobFile<TAddedVariantRec> kDOD{"DOD"};
inline constexpr JobFile<TDirectionPointRec> kKIE{"KIE"};
inline constexpr JobFile<TDirectionPointRec> kKIS{"KIS"};
inline constexpr JobFile<TNodalSystemRec> kKIW{"KIW"};
inline constexpr JobFile<TDirectionPointRec> kKIZ{"KIZ"};
inline constexpr JobFile<TGoverningVariantRec> kOBW{"OBW"};
inline constexpr JobFile<TBarEndRec> kKON{"KON"};
inline constexpr JobFile<TLineLoadRec> kLIB{"LIB"};
inline constexpr JobFile<TLineLoadRec> kLIP{"LIP"};
inline constexpr JobFile<TMassRec> kMAS{"MAS"};
inline constexpr JobFile<TMaterialRec> kMAT{"MAT"};
inline constexpr JobFile<TTensioningRec> kMON{"MON"};
inline constexpr JobFile<TTensioningRec> kMOS{"MOS"};
inline constexpr JobFile<TNonlinearSupportRec> kNPD{"NPD"};
inline constexpr JobFile<TEquationNumbersRec> kNUR{"NUR"};
inline constexpr JobFile<TAxisLevelRec> kOSI{"OSI"};
inline constexpr JobFile<TSupportRec> kPOD{"POD"};
inline constexpr JobFile<TNodeDisplacementRec> kPRD{"PRD"};
inline constexpr JobFile<TNodeDisplacementRec> kPRS{"PRS"};
inline constexpr JobFile<TInitialDisplacementRec> kPRW{"PRW"};
inline constexpr JobFile<TSectionRec> kPRZ{"PRZ"};
inline constexpr JobFile<TShrinkageRec> kSKB{"SKB"};
inline constexpr JobFile<TShrinkageRec> kSKP{"SKP"};
inline constexpr JobFile<TNodalForceRec> kSKU{"SKU"};
inline constexpr JobFile<TMovingForceRec> kSPR{"SPR"};
inline constexpr JobFile<TMovingForceRec> kSRU{"SRU"};
inline constexpr JobFile<TLoadSumRec> kSUM{"SUM"};
inline constexpr JobFile<TBarForcesRec> kSWB{"SWB"};
inline constexpr JobFile<TFoundationResultRec> kSWG{"SWG"};
inline constexpr JobFile<TPlateForcesRec> kSWP{"SWP"};
inline constexpr JobFile<TReactionRec> kSWR{"SWR"};
inline constexpr JobFile<TSpringResultRec> kSWZ{"SWZ"};
inline constexpr JobFile<TTemperatureIncrementRec> kTEB{"TEB"};
inline constexpr JobFile<TNodeTemperatureCalcRec> kTEM{"TEM"};
inline constexpr JobFile<TNodeTemperaturePairRec> kTEO{"TEO"};
inline constexpr JobFile<TTemperatureIncrementRec> kTEP{"TEP"};
inline constexpr JobFile<TNodeTemperatureRec> kTEW{"TEW"};
inline constexpr JobFile<TSubsoilTypeRec> kTGR{"TGR"};
inline constexpr JobFile<THingeTypeRec> kTYG{"TYG"};
inline constexpr JobFile<TLineLoadTypeRec> kTYL{"TYL"};
inline constexpr JobFile<TSupportTypeRec> kTYP{"TYP"};
inline constexpr JobFile<TDisplacementTypeRec> kTYW{"TYW"};
inline constexpr JobFile<TLoadSchemeRec> kWAR{"WAR"};
inline constexpr JobFile<TEquationNodeRec> kWES{"WES"};
inline constexpr JobFile<TNodeRec> kWEZ{"WEZ"};
inline constexpr JobFile<TSubsoilSpringRec> kWGR{"WGR"};
inline constexpr JobFile<TRemovedDofRec> kWIE{"WIE"};
inline constexpr JobFile<TDependentNodesRec> kZAL{"ZAL"};
inline constexpr JobFile<TSwitchedBarRec> kZMB{"ZMB"};
inline constexpr JobFile<TSwitchedBarRec> kZMC{"ZMC"};
inline constexpr JobFile<TSwitchedElementRec> kZME{"ZME"};
inline constexpr JobFile<TSwitchedElementRec> kZMG{"ZMG"};
inline constexpr JobFile<TSchemeSupportSwitchRec> kZMP{"ZMP"};
inline constexpr JobFile<TSegmentStiffnessRec> kZMS{"ZMS"};
inline constexpr JobFile<TCombinationSetRec> kZES{"ZES"};
inline constexpr JobFile<TDiagramSideRec> kZKB{"ZKB"};
inline constexpr JobFile<TWallNodeRec> kSSC{"SSC"};

}  // namespace tarvo::files
