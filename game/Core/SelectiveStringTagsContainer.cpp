/*
 * Resolves a list name to a fixed table and accepts only values that match an entry exactly, case
 * included.
 */
#include "Core/SelectiveStringTagsContainer.h"

#include <algorithm>

const std::vector<std::string> SelectiveStringTagsContainer::MarkType = {"None", "Pickup", "Kill",
                                                                         "Enter", "Exit", "Use"};

const std::vector<std::string>* SelectiveStringTagsContainer::Find(std::string_view containerName) {
  if (containerName == "MarkType") return &MarkType;
  return nullptr;
}

bool SelectiveStringAttribute::IsValid(std::string_view value) const {
  const std::vector<std::string>* list = SelectiveStringTagsContainer::Find(ValidTagsContainerName);
  // The null test comes first: an unknown list name rejects the value instead of dereferencing
  // nullptr.
  return list && std::find(list->begin(), list->end(), value) != list->end();
}
