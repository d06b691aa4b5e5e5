#include "orbit/propagator.h"

#include "orbit/propagators.h"

std::unique_ptr<TPropagator> TPropagatorFactory::Make(const TSatElements& elements,
                                                      const TMeanSetTerms* terms) const {
  return Make(model_, elements, terms);
}

std::unique_ptr<TPropagator> TPropagatorFactory::Make(TOrbitModel model, const TSatElements& elements,
                                                      const TMeanSetTerms* terms) {
  switch (model) {
    case TOrbitModel::Sgp4:
      return MakeSgp4Propagator(elements, terms);
    case TOrbitModel::Classic:
      break;
  }
  return MakeClassicPropagator(elements);
}
