#include "model/page_model.h"

namespace folvane {

namespace {

// One default table for every page that has not been given colours.
const std::shared_ptr<const PaletteTable>& DefaultTable() {
  static const std::shared_ptr<const PaletteTable> table = std::make_shared<PaletteTable>();
  return table;
}

}  // namespace

SharedPalette::SharedPalette() : table_(DefaultTable()) {}

SharedPalette::SharedPalette(std::shared_ptr<const PaletteTable> table)
    : table_(table ? std::move(table) : DefaultTable()) {}

}  // namespace folvane
