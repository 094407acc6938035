#include "tests/support/copy_folder.h"

#include "platform/files.h"
#include "platform/folder_copy.h"
#include "platform/staging.h"

bool CopyFolder(const Text& source, const Text& destination, std::vector<FileFailure>* failed) {
  std::vector<FileFailure> failures;
  bool copied = false;
  switch (RelationOf(destination, source)) {
    case FolderRelation::Same:
      copied = FolderExists(source);
      if (!copied) failures.push_back({source, FileFault::NotFound});
      break;
    case FolderRelation::Inside:
      failures.push_back({destination, FileFault::IntoItself});
      break;
    case FolderRelation::Apart: {
      FileStaging staging;
      std::vector<FileFailure> notRestored;
      copied = StageCopyPlan(PlanFolderCopy(source, destination), staging, failures) &&
               staging.Commit(&failures, &notRestored);
      failures.insert(failures.end(), notRestored.begin(), notRestored.end());
      break;
    }
  }
  if (failed != nullptr) failed->insert(failed->end(), failures.begin(), failures.end());
  return copied;
}
