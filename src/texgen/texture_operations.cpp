/*
 * Answers questions about operations from the factory table and the order of the operation
 * numbers.
 */
#include "texgen/texture_operations.h"

namespace wf {

bool takesPosition(int operation) {
  return operation > 0 && operation < kExecutableOperationCount &&
         kFactoryOperations[operation].paramCount >= 2 &&
         kFactoryOperations[operation].labels[0].starts_with("x");
}

bool isAnimationOperation(int operation) {
  // Relies on the seven animation operations standing together, 52 to 58.
  return operation >= kOpSetTxBase && operation <= kOpCycleAnimP;
}

int findOperation(std::string_view name) {
  for (int i = 0; i < kOperationTableSize; ++i) {
    if (kFactoryOperations[i].name == name) return i;
  }
  return -1;
}

}  // namespace wf
