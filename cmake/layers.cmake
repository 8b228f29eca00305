# The two rules of the layout, turned into compile errors.

# The platform layer compiles against a folder that holds nothing but itself, so it cannot include the game.
set(PLATFORM_ONLY_INCLUDES ${PROJECT_BINARY_DIR}/layers/platform-only)
file(MAKE_DIRECTORY ${PLATFORM_ONLY_INCLUDES})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/platform ${PLATFORM_ONLY_INCLUDES}/platform SYMBOLIC)

# The game compiles against a folder that shadows the libraries' headers and the platform layer's inner ones, so it
# cannot reach past the headers at the top of src/platform.
set(SHADOWED_LIBRARY_INCLUDES ${PROJECT_BINARY_DIR}/layers/shadowed)

function(shadow_headers folder)
  list(TRANSFORM ARGN PREPEND ${folder}/)
  file(GLOB_RECURSE headers RELATIVE ${folder} ${ARGN})
  foreach(header ${headers})
    file(CONFIGURE OUTPUT ${SHADOWED_LIBRARY_INCLUDES}/${header}
         CONTENT "#error \"Only src/platform may include ${header}\"\n")
  endforeach()
endfunction()

shadow_headers(${SDL_sdl2_INCLUDEDIR} SDL2/*.h)
shadow_headers(${GLES_INCLUDEDIR} GLES2/*.h GLES3/*.h)
shadow_headers(${BULLET_INCLUDEDIR}/.. bullet/*.h)
shadow_headers(${ENET_INCLUDEDIR} enet/*.h)
shadow_headers(${CURL_INCLUDEDIR} curl/*.h)
shadow_headers(${OPENSSL_INCLUDE_DIR} openssl/*.h)
shadow_headers(${PROJECT_SOURCE_DIR}/src platform/*/*.h)
