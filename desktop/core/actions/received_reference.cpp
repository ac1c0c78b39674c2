#include "desktop/core/actions/received_reference.h"

#include <cstring>
#include <utility>

namespace ordano::desktop {

std::optional<ObjectReference> received_reference(LPARAM block) {
    const auto* sent = reinterpret_cast<const ObjectReference*>(block);
    if (sent == nullptr) return std::nullopt;
    ObjectReference r;
    std::memcpy(&r, sent, sizeof r);
    for (auto [field, size] : {std::pair{r.contents, sizeof r.contents}, std::pair{r.type_id, sizeof r.type_id},
                               std::pair{r.header_name, sizeof r.header_name}, std::pair{r.path, sizeof r.path},
                               std::pair{r.obj_name, sizeof r.obj_name}})
        field[size - 1] = '\0';
    return r;
}

} // namespace ordano::desktop
