#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// A service's page in the window's inspector: rows of a label and a value. The inspector
/// draws one page for every subsystem that is also a page.
class InspectorPage {
 public:
  struct Row {
    std::string label;
    std::string value;
  };

  virtual ~InspectorPage() = default;
  virtual std::string_view pageTitle() const = 0;
  /// Appends what the page shows now.
  virtual void pageRows(std::vector<Row>& rows) const = 0;
};

}  // namespace cb
