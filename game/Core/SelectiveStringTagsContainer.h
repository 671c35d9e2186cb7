#pragma once
// Fixed lists of names that some string fields are restricted to (checked by the editor tools).
#include <string>
#include <string_view>
#include <vector>

class SelectiveStringTagsContainer {
 public:
  // The mark styles known to the on-screen mark manager.
  static const std::vector<std::string> MarkType;

  // The list of that name ("MarkType"), or nullptr.
  static const std::vector<std::string>* Find(std::string_view containerName);
};

// Marks a string field as taking only the entries of one list of SelectiveStringTagsContainer.
struct SelectiveStringAttribute {
  std::string ValidTagsContainerName;

  // Whether the value is an entry of the named list (false when there is no such list).
  bool IsValid(std::string_view value) const;
};
