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
endif()
