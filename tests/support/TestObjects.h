#pragma once
// Object kinds made and loaded as the factory would make them (name, type,
// parent and the kind as its own derived object), without data files.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/model/GameObject.h"

template <class Kind>
std::shared_ptr<Kind> MakeLoadedObject(const std::string& type, const std::string& name,
                                       const std::shared_ptr<ParentObject>& parent = nullptr)
{
    auto object = std::make_shared<Kind>();
    std::int16_t width = 0;
    std::int16_t height = 0;
    object->LoadObject(type, name, "", 0, parent, width, height, "nothing", object, "", 0);
    return object;
}
