// Sets of two I-beams or two channels.

#include <cmath>

#include "deded/engine/set_builders.h"
#include "deded/engine/set_flow.h"

namespace tarvo::deded {

namespace {

// The first outer corner of the top flange in the outline of each I-beam
// generator; the spacing dimension runs between the flanges' middles.
int topFlangeCorner(GeneratorId id) {
  switch (id) {
    case GeneratorId::RolledIBeamTapered: return 15;
    case GeneratorId::RolledIBeamParallel: return 11;
    default: return 6;
  }
}

double cube(double v) { return v * v * v; }

// What both sets start from: their one profile built and copied as the
// second member, its flange width and the corner count of its outline.
struct ProfilePair {
  BuildResult profile;
  double b = 0;
  int corners = 0;
};

ProfilePair buildPair(SetFlow& flow, const BuildInputs& inputs, const GeneratorSet& profiles) {
  ProfilePair pair{flow.buildProfile(inputs, profiles)};
  if (!pair.profile.built) return pair;
  pair.b = pair.profile.b > 0 ? pair.profile.b : flow.real(2);
  flow.copyProfile(2);
  pair.corners = flow.profileRecord().OutlineCount;
  return pair;
}

}  // namespace

BuildResult BuildIBeamSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                          const GeneratorSet& profiles) {
  SetFlow flow(def, state);
  const ProfilePair pair = buildPair(flow, inputs, profiles);
  if (!pair.profile.built) return pair.profile;
  const double b = pair.b;
  const int c = pair.corners;
  std::vector<TSectionDimRec>& dims = state.SectionDimensions;

  std::string name;
  const int arrangement = flow.arrangement();
  if (arrangement == 2) {
    flow.correctFirst(b);
    flow.place(1, 0, -flow.s1 / 2, 0);
    flow.place(2, 0, flow.s1 / 2, 0);
    const int p = topFlangeCorner(*setProfileGenerator(def));
    TSectionDimRec spacing = dimensionEntry(true, p, p + c, -15, flow.s1);
    spacing.AnchorA2 = p + 1;
    spacing.AnchorB2 = p + c + 1;
    dims.push_back(spacing);
    name = flow.setName("2x", 1);
  } else if (arrangement == 3) {
    flow.place(2, 90, 0, 0);
    name = flow.setName("+ ", 0);
  } else {
    flow.place(1, 0, -b / 2, 0);
    flow.place(2, 0, b / 2, 0);
    if (dims.size() >= 2) {
      dims[0].AnchorA1 += c;
      dims[0].AnchorB1 += c;
      dims[1].AnchorA1 += c;
      dims[1].Value *= 2;
    }
    name = flow.setName("Sk ", 0);
  }
  flow.sum(name);

  const TSectionPropsRec& one = flow.profile();
  TSectionPropsRec& p = flow.props();
  p.Jw = p.W1 = p.W2 = 0;
  const double h = flow.real(1), tw = flow.real(3), tf = flow.real(4), jt1 = flow.real(13);
  if (arrangement == 2 || arrangement == 3) {
    p.Jt = 2 * jt1;
    p.Wt = 2 * one.Wt;
  } else {
    // Bredt's formula on the box through the flanges' and webs' mid-lines.
    p.Jt = 4 * std::pow((h - tf) * b, 2) / (2 * (h - tf) / tw + 2 * b / tf) / 10000;
    p.Wt = 2 * (h - tf) * b * tw / 1000;
  }
  if (arrangement == 3) {
    p.A -= tw * tw / 100;
    p.Avx = p.Avy = one.Avx + one.Avy;
    p.Ivx = p.Ivy = cube(h) * tw / 120000;
  } else {
    p.Avx = 2 * one.Avx;
    p.Avy = 2 * one.Avy;
    p.Ivx = 2 * cube(h) * tw / 120000;
    p.Ivy = (arrangement == 2 ? 4 : 16) * cube(b) * tf / 120000;
  }
  return {.built = true};
}

BuildResult BuildChannelSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                            const GeneratorSet& profiles) {
  SetFlow flow(def, state);
  const ProfilePair pair = buildPair(flow, inputs, profiles);
  if (!pair.profile.built) return pair.profile;
  const double b = pair.b;
  const int c = pair.corners;
  std::vector<TSectionDimRec>& dims = state.SectionDimensions;

  std::string name;
  const int arrangement = flow.arrangement();
  if (arrangement == 2 || arrangement == 3) {
    // Arrangement 2 measures over the webs, 3 the gap between their backs.
    flow.correctFirst(arrangement == 2 ? 2 * b : 0);
    const double side = arrangement == 2 ? -1 : 1;
    flow.place(1, 0, side * flow.s1 / 2, 0);
    flow.place(2, 180, -side * flow.s1 / 2, 0);
    dims.push_back(dimensionEntry(true, c - 1, c + 1, flow.coldFormed() ? -40 : -15, flow.s1));
    name = flow.setName("2x", 1);
  } else {
    flow.place(1, 0, -b, 0);
    flow.place(2, 180, b, 0);
    if (dims.size() >= 2) {
      dims[1].Value *= 2;
      if (!flow.coldFormed()) {
        dims[0].AnchorA1 = c + 1;
        dims[0].AnchorB1 = 2 * c - 1;
        dims[1].AnchorB1 = 2 * c - 1;
      } else {
        dims[0].Offset = dims[1].Offset = 200;
        if (setProfileGenerator(def) == GeneratorId::ColdLippedChannel) {
          dims[0].AnchorA1 = 28;
          dims[0].AnchorB1 = 45;
          dims[1].AnchorB1 = 48;
          if (dims.size() >= 4) dims[3].Offset = 30;
        } else {
          dims[0].AnchorA1 = 24;
          dims[0].AnchorB1 = 37;
          dims[1].AnchorA1 = 40;
        }
      }
    }
    name = flow.setName("Sk ", 0);
  }
  flow.sum(name);

  const TSectionPropsRec& one = flow.profile();
  TSectionPropsRec& p = flow.props();
  p.Jw = p.W1 = p.W2 = 0;
  const double h = flow.real(1), tw = flow.real(3), tf = flow.real(4), jt1 = flow.real(13), xc = flow.real(14);
  p.Avx = 2 * one.Avx;
  p.Avy = 2 * one.Avy;
  p.Ivx = 2 * cube(h) * tw / 120000;
  if (arrangement == 2 || arrangement == 3) {
    p.Jt = 2 * jt1;
    p.Wt = 2 * one.Wt;
    p.Ivy = 4 * (cube(b) * tf / 12 + std::pow(b / 2 - xc, 2) * b * tf) / 10000;
  } else {
    const double width = 2 * b - tw;
    p.Jt = 4 * std::pow((h - tf) * width, 2) / (2 * (h - tf) / tw + 2 * width / tf) / 10000;
    p.Wt = 2 * (h - tf) * width * tw / 1000;
    p.Ivy = 16 * cube(b) * tf / 120000;
  }
  return {.built = true};
}

}  // namespace tarvo::deded
