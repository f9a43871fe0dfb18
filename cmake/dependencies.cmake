find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(Bullet REQUIRED)

add_library(citybus_bullet INTERFACE)
target_include_directories(citybus_bullet SYSTEM INTERFACE "${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIR}")
target_link_libraries(citybus_bullet INTERFACE ${BULLET_LIBRARIES})

if(CITYBUS_WINDOW)
  find_package(SDL2 REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

  # Dear ImGui ships its SDL2 and OpenGL 3 backends as sources; they are built from where the
  # package puts them, drawing through epoxy like the rest of the backend.
  set(imgui_backends /usr/share/doc/libimgui-dev/examples/backends)
  add_library(citybus_imgui STATIC ${imgui_backends}/imgui_impl_sdl.cpp
                                   ${imgui_backends}/imgui_impl_opengl3.cpp)
  target_include_directories(citybus_imgui SYSTEM PUBLIC ${IMGUI_INCLUDE_DIRS}
                             ${IMGUI_INCLUDEDIR}/backends)
  target_compile_definitions(citybus_imgui PRIVATE IMGUI_IMPL_OPENGL_LOADER_CUSTOM)
  target_compile_options(citybus_imgui PRIVATE -w -include epoxy/gl.h)
  target_link_libraries(citybus_imgui PUBLIC PkgConfig::IMGUI SDL2::SDL2 PkgConfig::EPOXY)
endif()
