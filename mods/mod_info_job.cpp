#include "mods/mod_info_job.h"

#include <algorithm>
#include <utility>

#include "lua/lua_record.h"
#include "platform/files.h"

namespace {

LuaData S(const std::string& text) {
  return LuaData::String(text);
}

LuaData ChoiceData(const ModOptionChoice& choice) {
  return LuaData::Table({{S("description"), S(choice.description)},
                         {S("data"), choice.data},
                         {S("hover"), S(choice.hover)}});
}

LuaData OptionData(const ModOption& option) {
  std::vector<LuaData> choices;
  for (const ModOptionChoice& choice : option.choices) choices.push_back(ChoiceData(choice));
  return LuaData::Table({{S("name"), S(option.name)},
                         {S("label"), S(option.label)},
                         {S("hover"), S(option.hover)},
                         {S("default"), option.defaultValue},
                         {S("choices"), LuaList(std::move(choices))}});
}

std::optional<ModOption> OptionOf(const LuaData& data) {
  LuaRecord record(data);
  ModOption option;
  option.name = record.String("name");
  option.label = record.String("label");
  option.hover = record.String("hover");
  option.defaultValue = data.Field("default");
  for (const LuaData* choice : data.Field("choices").Sequence()) {
    LuaRecord fields(*choice);
    ModOptionChoice read{fields.String("description"), choice->Field("data"),
                         fields.String("hover")};
    if (!fields.Ok()) return std::nullopt;
    option.choices.push_back(std::move(read));
  }
  if (!record.Ok()) return std::nullopt;
  return option;
}

}  // namespace

LuaData ModInfoData(const ModInfo& info) {
  std::vector<LuaData> options;
  for (const ModOption& option : info.options) options.push_back(OptionData(option));
  std::vector<LuaField> fields = {{S("name"), S(info.name)},
                                  {S("version"), S(info.version)},
                                  {S("loadError"), S(info.loadError)},
                                  {S("allClients"), LuaData::Boolean(info.allClientsRequireMod)},
                                  {S("clientOnly"), LuaData::Boolean(info.clientOnlyMod)},
                                  {S("refusal"), S(info.refusal)},
                                  {S("options"), LuaList(std::move(options))}};
  std::vector<LuaData> dependencies;
  for (const ModDependency& dependency : info.dependencies) {
    std::vector<LuaData> folders, names;
    for (const Text& folder : dependency.folders) folders.push_back(S(folder));
    for (const Text& name : dependency.names) names.push_back(S(name));
    dependencies.push_back(LuaData::Table({{S("workshop"), S(dependency.workshop)},
                                           {S("folders"), LuaList(std::move(folders))},
                                           {S("names"), LuaList(std::move(names))}}));
  }
  fields.push_back({S("dependencies"), LuaList(std::move(dependencies))});
  fields.push_back({S("dependencyProblem"), S(info.dependencyProblem)});
  if (info.versionCompatible)
    fields.push_back({S("versionCompatible"), S(*info.versionCompatible)});
  return LuaData::Table(std::move(fields));
}

std::optional<ModInfo> ModInfoOf(const LuaData& data) {
  LuaRecord record(data);
  ModInfo info;
  info.name = record.String("name");
  info.version = record.String("version");
  info.loadError = record.String("loadError");
  info.allClientsRequireMod = record.Boolean("allClients");
  info.clientOnlyMod = record.Boolean("clientOnly");
  info.refusal = record.String("refusal");
  info.dependencyProblem = record.String("dependencyProblem");
  for (const LuaData* item : data.Field("dependencies").Sequence()) {
    LuaRecord fields(*item);
    ModDependency dependency{fields.String("workshop"), {}, {}};
    for (const LuaData* folder : item->Field("folders").Sequence()) {
      dependency.folders.push_back(folder->string);
    }
    for (const LuaData* name : item->Field("names").Sequence()) {
      dependency.names.push_back(name->string);
    }
    if (!fields.Ok()) return std::nullopt;
    info.dependencies.push_back(std::move(dependency));
  }
  if (const LuaData& compatible = data.Field("versionCompatible");
      compatible.kind == LuaData::Kind::String) {
    info.versionCompatible = compatible.string;
  }
  if (!record.Ok() || data.Field("options").kind != LuaData::Kind::Table) return std::nullopt;
  for (const LuaData* item : data.Field("options").Sequence()) {
    std::optional<ModOption> option = OptionOf(*item);
    if (!option) return std::nullopt;
    info.options.push_back(std::move(*option));
  }
  return info;
}

LuaJobKind ModInfoJob() {
  return {kModInfoJob, [](const LuaData& request, LuaSandbox& sandbox) {
            const ModInfo info =
                RunModInfo(request.Field("bytes").string, request.Field("key").string, sandbox,
                           request.Field("options").boolean, request.Field("locale").string);
            return ModInfoData(info);
          }};
}

ModInfoJobs::ModInfoJobs(ReaderCommand command, std::chrono::milliseconds timePerFile,
                         StopAsked stopAsked, size_t processes)
    : answers_(std::max<size_t>(processes, 1)), timePerFile_(timePerFile) {
  for (size_t i = 0; i < answers_.size(); ++i) {
    clients_.push_back(std::make_unique<LuaJobClient>(command, stopAsked));
  }
}

void ModInfoJobs::Submit(const Text& path, const Text& key, bool withOptions, const Text& locale) {
  ModInfoRead read{path, key, std::nullopt, false, UnreadableCause::CannotOpen, FileFault::None};
  Bytes bytes;
  switch (ReadFileIfThere(path, bytes, &read.fault)) {
    case FileRead::Missing:
      read.missing = true;
      [[fallthrough]];
    case FileRead::Unreadable:
      reads_.push_back(std::move(read));
      return;
    case FileRead::Read:
      break;
  }
  reads_.push_back(std::move(read));
  LuaJobClient& client = *clients_[submitted_.size() % clients_.size()];
  submitted_.push_back(reads_.size() - 1);
  client.Submit(kModInfoJob,
                LuaData::Table({{LuaData::String("bytes"), LuaData::String(std::move(bytes.data))},
                                {LuaData::String("key"), LuaData::String(key)},
                                {LuaData::String("options"), LuaData::Boolean(withOptions)},
                                {LuaData::String("locale"), LuaData::String(locale)}}),
                timePerFile_);
  Collect();
}

std::vector<ModInfoRead> ModInfoJobs::TakeDone() {
  Collect();
  return TakeReady();
}

std::vector<ModInfoRead> ModInfoJobs::Finish() {
  // Each process goes on with its own files while the program waits on another's.
  for (size_t i = 0; i < clients_.size(); ++i) {
    for (LuaJobResult& result : clients_[i]->Finish()) answers_[i].push_back(std::move(result));
  }
  Collect();
  return TakeReady();
}

void ModInfoJobs::Collect() {
  for (size_t i = 0; i < clients_.size(); ++i) {
    for (LuaJobResult& result : clients_[i]->TakeDone()) answers_[i].push_back(std::move(result));
  }
  // The files were dealt in turn, so the next file's answer is at the front of its process's.
  while (answered_ < submitted_.size()) {
    std::deque<LuaJobResult>& answers = answers_[answered_ % clients_.size()];
    if (answers.empty()) break;
    Record(std::move(answers.front()));
    answers.pop_front();
  }
}

void ModInfoJobs::Record(LuaJobResult result) {
  ModInfoRead& read = reads_[submitted_[answered_++]];
  switch (result.end) {
    case LuaJobEnd::Answered:
      read.info = ModInfoOf(result.answer);
      if (!read.info) read.cause = UnreadableCause::ReaderEnded;
      break;
    case LuaJobEnd::TimedOut:
      read.cause = UnreadableCause::TimedOut;
      break;
    case LuaJobEnd::ReaderEnded:
      read.cause = UnreadableCause::ReaderEnded;
      break;
    case LuaJobEnd::ReaderNotStarted:
      read.cause = UnreadableCause::ReaderNotStarted;
      read.fault = result.startFault;
      break;
    case LuaJobEnd::Stopped:
      break;  // jobs stopped are never handed back
  }
}

std::vector<ModInfoRead> ModInfoJobs::TakeReady() {
  // Reads up to the first whose answer has not come are ready.
  const size_t ready = answered_ < submitted_.size() ? submitted_[answered_] : reads_.size();
  std::vector<ModInfoRead> taken;
  for (; taken_ < ready; ++taken_) taken.push_back(std::move(reads_[taken_]));
  return taken;
}
