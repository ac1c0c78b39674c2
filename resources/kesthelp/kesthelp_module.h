// The help library KESTHELP: the desktop's help topics as resources of type
// 2000, one per topic number. It exports nothing; the desktop loads it by
// name and reads a topic with FindResource, LoadResource and LockResource.
#pragma once

#include "winsys/kernel/modules/module_definition.h"
#include "winsys/win16_types.h"

namespace ordano::resources {

// The resource type of a help topic.
constexpr WORD kHelpTopicType = 2000;

winsys::modules::ModuleDefinition kesthelp_definition();

} // namespace ordano::resources
