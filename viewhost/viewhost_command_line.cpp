#include "viewhost/viewhost_command_line.h"

namespace ordano::viewhost {

ViewRequest parse_command_line(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && line[at] == ' ')
        ++at;
    ViewRequest request;
    std::size_t title_from = 0;
    for (; at < line.size() && line[at] != ' '; ++at) {
        request.path.push_back(line[at]);
        if (line[at] == '\\') title_from = request.path.size();
    }
    std::string_view title = std::string_view(request.path).substr(title_from);
    if (title.size() > kTitleLimit) title = title.substr(title.size() - kTitleLimit);
    request.title = title;
    return request;
}

} // namespace ordano::viewhost
