#pragma once
// Writing the geometry files back from the model tables: the node and
// auxiliary-point files, the bar file with its compaction of the auxiliary
// points, the support file with its compaction of the supports, and the
// element groups. Each writer has a staging form that adds its files to a
// set committed together (the close sequence writes its files as one set) and
// a form that commits at once.

#include <cstdint>
#include <vector>

#include "jobfiles/geometry_records.h"
#include "jobfiles/support_records.h"
#include "platform/core/status.h"
#include "vavez/core/file_set_commit.h"
#include "vavez/core/model_store.h"

namespace tarvo {

// .KIE and .KIZ from their tables when not empty (an empty table leaves its
// file alone), then .WEZ with the first header-count nodes.
void stageNodeFiles(const ModelStore& store, FileSetCommit& commit);
Status WriteNodeFiles(const ModelStore& store);

// Drops the direction and taper points no bar (hidden ones included) refers
// to and renumbers the bars' references, then stages .BEL with every bar.
// The point files go into the same set, so the bar file on disk never refers
// to points its point files do not hold; a table the compaction emptied
// deletes its file.
void stageBarFile(ModelStore& store, FileSetCommit& commit);
Status WriteBarFile(ModelStore& store);

// Keeps in .POD the first support of every node that is an end of some bar,
// hidden bars included (hiding can be undone, so their supports stay until
// the purge), and sets the header's support count. No support left deletes
// the file.
Status stageSupportFile(ModelStore& store, FileSetCommit& commit);
Status CompactSupportFile(ModelStore& store);

// The header as it stands in memory.
void stageJobHeader(const ModelStore& store, FileSetCommit& commit);

// The work record of a new support type: zeros, with the translations the
// model kind always fixes (plane truss and frame UX, UZ; beam and
// axisymmetric UY; disc UX, UY; grillage and plate UZ; otherwise all three).
TSupportTypeRec InitSupportTypeTemplate(ModelKind modelKind);

// Appends a group to .GRP, shown; gives the new group count. The 256th group
// could not be referred to by a bar's group byte and is refused with an
// error; a failed write leaves the count as it was.
Result<int> AddElementGroup(ModelStore& store, const TElementGroupRec& group);
// Drops the groups 1..m (m the highest group of any bar) that no bar uses and
// the groups above m, closes up the bars' group numbers, and rewrites .GRP.
// Without .GRP every bar's group becomes 0. The bars change in memory only.
Status PurgeUnusedGroups(ModelStore& store);

// Staging forms of the two group writers, for commands that must write .GRP
// and .BEL as one set (a group file naming groups no bar on disk uses, or
// bars pointing at renumbered names, is what a half-written pair leaves).
// They read .GRP as the set will leave it (its pending content, else the
// file) and change the store at once; a caller whose commit fails puts the
// store back itself.
Result<std::vector<TElementGroupRec>> stagedGroups(const ModelStore& store, const FileSetCommit& commit);
Result<int> stageElementGroup(ModelStore& store, const TElementGroupRec& group, FileSetCommit& commit);
Status stagePurgeUnusedGroups(ModelStore& store, FileSetCommit& commit);

}  // namespace tarvo
