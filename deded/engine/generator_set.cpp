#include "deded/engine/generator_set.h"

namespace tarvo::deded {

void GeneratorSet::add(GeneratorId id, std::unique_ptr<SectionGenerator> generator) {
  generators_[id] = std::move(generator);
}

namespace {

class FunctionGenerator final : public SectionGenerator {
 public:
  explicit FunctionGenerator(BuildFunction function) : function_(function) {}
  BuildResult build(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) const override {
    return function_(def, state, inputs);
  }

 private:
  BuildFunction function_;
};

}  // namespace

void GeneratorSet::add(GeneratorId id, BuildFunction function) {
  add(id, std::make_unique<FunctionGenerator>(function));
}

const SectionGenerator* GeneratorSet::find(GeneratorId id) const {
  auto it = generators_.find(id);
  return it == generators_.end() ? nullptr : it->second.get();
}

}  // namespace tarvo::deded
