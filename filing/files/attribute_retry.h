// Setting attributes on a file that a network drive may not show yet:
// retried up to 11 times there; a sharing conflict ends the tries quietly.
#pragma once

#include <string>

namespace ordano::filing {

void set_attributes_with_retry(const std::string& path, unsigned attributes);

} // namespace ordano::filing
