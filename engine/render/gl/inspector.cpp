/*
 * Draws a debugging overlay with Dear ImGui and edits live objects through it. Events come in
 * through handle, which tells the caller whether the overlay claims them; draw then runs one whole
 * ImGui frame, with the notice and the main window between its start and its end. A click in the
 * scene tree sets selected_, which the details section reads later in the same frame. Widgets work
 * on local copies, and a setter is called only in a frame where its widget reports a change.
 * recordFrame stands apart from drawing: it feeds the graph and runs the notice's clock down.
 */
#include "engine/render/gl/inspector.hpp"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/inspector_page.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"
#include "engine/render/gl/renderer.hpp"

namespace cb {

namespace {

// Without class info the name is the implementation's own, which may be mangled.
const char* classNameOf(const Behaviour& b) {
  return b.classInfo() ? b.classInfo()->name.c_str() : typeid(b).name();
}

// Goes from the class up through its bases, so a derived class's fields come first; null info
// lists nothing.
void fieldsOf(const Behaviour& b, const ClassInfo* info) {
  for (; info; info = info->base())
    for (const auto& field : info->fields) {
      const std::string value = field->describe(b);
      ImGui::TextDisabled("%s", field->name().c_str());
      ImGui::SameLine(150);
      ImGui::TextWrapped("%s", value.c_str());
    }
}

}  // namespace

Inspector::Inspector(SDL_Window* window, SDL_GLContext context) {
  IMGUI_CHECKVERSION();
  // The IO settings and both backends live in this context, so it must exist before the lines
  // below.
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the game
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, context);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

// The backends are shut down first, since their state hangs from the context.
Inspector::~Inspector() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// ImGui sees each event while the overlay is open, even those that go on to the game; only mouse,
// key and text events can be withheld.
bool Inspector::handle(const SDL_Event& event) {
  if (!open_) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    // F1 gets through even while a text field holds the keyboard, so that the caller can still act
    // on it.
    case SDL_KEYUP: return io.WantCaptureKeyboard && event.key.keysym.sym != SDLK_F1;
    // A text event carries no key code: reading one there reads its text.
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
  }
}

void Inspector::recordFrame(float seconds) {
  // A ring: frameAt_ is the next slot to write, going from 239 back to 0, and so the oldest sample
  // once the ring is full.
  frameMs_[frameAt_] = seconds * 1000;
  frameAt_ = (frameAt_ + 1) % kFrames;
  noticeLeft_ = std::max(0.0f, noticeLeft_ - seconds);
}

void Inspector::notice(std::string text) {
  notice_ = std::move(text);
  // Seconds, counted down by recordFrame; a new notice replaces the current one and starts the
  // time again.
  noticeLeft_ = 10;
}

void Inspector::drawNotice() {
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  // The pivot (0.5, 0) puts the middle of the window's top edge at this point, so the notice stays
  // centred whatever its width.
  ImGui::SetNextWindowPos(ImVec2(screen.x / 2, 16), ImGuiCond_Always, ImVec2(0.5f, 0));
  ImGui::SetNextWindowBgAlpha(0.85f);
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration |
                                      ImGuiWindowFlags_AlwaysAutoResize |
                                      ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings;
  if (ImGui::Begin("Notice", nullptr, kFlags))
    ImGui::TextColored(ImVec4(1, 0.8f, 0.3f, 1), "%s", notice_.c_str());
  ImGui::End();
}

void Inspector::objectNode(Object& object) {
  // The address keeps apart the widget state of objects with the same name and of the checkboxes,
  // which share one label.
  ImGui::PushID(&object);
  bool active = object.activeSelf();
  if (ImGui::Checkbox("##active", &active)) object.setActive(active);
  ImGui::SameLine();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  // The checkbox shows the object's own flag, the grey its effective state: a ticked object under
  // an inactive parent is grey. setActive runs before this test and the one below, which must
  // agree for push and pop to balance.
  if (!object.activeInHierarchy())
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
  const bool expanded = ImGui::TreeNodeEx(object.name().c_str(), flags);
  if (!object.activeInHierarchy()) ImGui::PopStyleColor();
  // A click on the arrow only opens or closes the node; elsewhere on the row it selects.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &object;
  if (expanded) {
    // TreePop belongs only to a node that reported itself open, whereas PopID is due in either
    // case.
    for (std::size_t i = 0; i < object.childCount(); ++i) objectNode(*object.child(i));
    ImGui::TreePop();
  }
  ImGui::PopID();
}

void Inspector::sceneTree(World& world) {
  Scene& scene = world.scene();
  ImGui::Text("%s (build %d), %zu objects", scene.name().c_str(), world.scenes().activeBuildIndex(),
              scene.objectCount());
  ImGui::BeginChild("objects", ImVec2(0, 260), true);
  for (std::size_t i = 0; i < scene.roots().size(); ++i) objectNode(*scene.roots()[i]);
  // Due whatever BeginChild returned.
  ImGui::EndChild();
}

void Inspector::selection() {
  Object* o = selected_.get();
  if (!o) {
    ImGui::TextDisabled("Click an object in the scene tree.");
    return;
  }
  ImGui::Text("%s", o->path().c_str());
  ImGui::Text("tag %s, layer %d, %s", o->tag().c_str(), o->layer(),
              o->activeInHierarchy() ? "active" : "hidden");
  Transform& t = o->transform();
  Vec3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
  // DragFloat3 writes three floats from &p.x on, which relies on x, y and z lying side by side.
  // The values are relative to the parent.
  if (ImGui::DragFloat3("position", &p.x, 0.05f)) t.setLocalPosition(p);
  if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t.setLocalEulerAngles(e);
  if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t.setLocalScale(s);
  for (const auto& component : o->components()) {
    Behaviour& b = *component;
    // Two components of one class would otherwise share their checkbox and open state.
    ImGui::PushID(&b);
    bool enabled = b.enabled();
    if (ImGui::Checkbox("##enabled", &enabled)) b.setEnabled(enabled);
    ImGui::SameLine();
    if (ImGui::TreeNodeEx(classNameOf(b), ImGuiTreeNodeFlags_DefaultOpen)) {
      fieldsOf(b, b.classInfo());
      ImGui::TreePop();
    }
    ImGui::PopID();
  }
}

void Inspector::store(World& world) {
  const auto entries = world.store().listing();
  if (entries.empty()) ImGui::TextDisabled("The store is empty.");
  if (ImGui::BeginTable("store", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV)) {
    for (const auto& [key, value] : entries) {
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      ImGui::TextUnformatted(key.c_str());
      ImGui::TableSetColumnIndex(1);
      ImGui::TextUnformatted(value.c_str());
    }
    // Unlike End, EndTable may be called only when BeginTable returned true.
    ImGui::EndTable();
  }
}

void Inspector::timing(World& world) {
  float scale = world.time().timeScale();
  if (ImGui::SliderFloat("time scale", &scale, 0, 2)) world.time().setTimeScale(scale);
  ImGui::Text("frame %ld, game time %.2f s, real time %.2f s", world.time().frameCount(),
              world.time().time(), world.time().unscaledTime());
  float total = 0, worst = 0;
  for (float ms : frameMs_) total += ms, worst = std::max(worst, ms);
  const float mean = total / kFrames;
  // Cuts the six decimals of to_string: 16.683000 becomes "16.68".
  const std::string caption = "mean " + std::to_string(mean).substr(0, 5) + " ms";
  // Starting at frameAt_ puts the oldest sample on the left. The scale reaches at least 40 ms, so
  // small jitter stays small; a 55 ms frame raises it to 55.
  ImGui::PlotLines("frame ms", frameMs_.data(), static_cast<int>(kFrames),
                   static_cast<int>(frameAt_), caption.c_str(), 0, std::max(40.0f, worst),
                   ImVec2(0, 70));
  if (const Renderer* r = world.findService<Renderer>()) {
    const auto& s = r->stats();
    ImGui::Text("drawn %d, culled %d, shadow casters %d, draw calls %d, flares %d", s.scene.drawn,
                s.scene.culled, s.scene.shadowCasters, s.scene.drawCalls, s.scene.flares);
    ImGui::Text("drawing took %.2f ms of CPU", s.drawSeconds * 1000);
  }
}

void Inspector::servicePages(World& world) {
  world.forEachService([this](const Subsystem& service) {
    // A service has a page only if it also implements InspectorPage; returning here just moves on
    // to the next service.
    const auto* page = dynamic_cast<const InspectorPage*>(&service);
    if (!page) return;
    const std::string title(page->pageTitle());
    // A folded page is not asked for its rows, so it costs next to nothing.
    if (!ImGui::CollapsingHeader(title.c_str())) return;
    // rows_ is shared by the pages, so the previous page's rows must go first; clearing keeps the
    // capacity.
    rows_.clear();
    page->pageRows(rows_);
    if (!ImGui::BeginTable(title.c_str(), 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV))
      return;
    for (const InspectorPage::Row& row : rows_) {
      ImGui::TableNextRow();
      ImGui::TableSetColumnIndex(0);
      ImGui::TextUnformatted(row.label.c_str());
      ImGui::TableSetColumnIndex(1);
      ImGui::TextWrapped("%s", row.value.c_str());
    }
    ImGui::EndTable();
  });
}

void Inspector::draw(World& world) {
  // A notice alone is enough to run a frame, even with the overlay closed.
  if (!open_ && noticeLeft_ <= 0) return;
  // Both backends go before ImGui::NewFrame, which takes up the display size and input they
  // supply; drawNotice relies on that size.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (noticeLeft_ > 0) drawNotice();
  if (open_) drawWindow(world);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Inspector::drawWindow(World& world) {
  // Applied only when the window first appears, so moving or resizing it lasts for the run; with
  // no ini file the next run starts here again.
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(430, 640), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.88f);
  if (ImGui::Begin("Inspector (F1)")) {
    if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) sceneTree(world);
    if (ImGui::CollapsingHeader("Selected object", ImGuiTreeNodeFlags_DefaultOpen)) selection();
    if (ImGui::CollapsingHeader("Progress store")) store(world);
    if (ImGui::CollapsingHeader("Time and frames", ImGuiTreeNodeFlags_DefaultOpen)) timing(world);
    servicePages(world);
  }
  // Needed even when Begin returns false for a collapsed window, which skips the sections.
  ImGui::End();
}

}  // namespace cb
