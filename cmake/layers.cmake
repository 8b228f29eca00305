# The two rules of the layout, turned into compile errors.

# The platform layer compiles against a folder that holds nothing but itself, so it cannot include the game.
set(PLATFORM_ONLY_INCLUDES ${PROJECT_BINARY_DIR}/layers/platform-only)
file(MAKE_DIRECTORY ${PLATFORM_ONLY_INCLUDES})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/platform ${PLATFORM_ONLY_INCLUDES}/platform SYMBOLIC)

# The game compiles against a folder that shadows the libraries' headers, so it cannot reach past the platform layer.
set(SHADOWED_LIBRARY_INCLUDES ${PROJECT_BINARY_DIR}/layers/shadowed)
foreach(header SDL.h SDL2/SDL.h GLES3/gl3.h btBulletCollisionCommon.h btBulletDynamicsCommon.h enet/enet.h
        curl/curl.h openssl/opensslconf.h)
  file(CONFIGURE OUTPUT ${SHADOWED_LIBRARY_INCLUDES}/${header}
       CONTENT "#error \"Only src/platform may include ${header}\"\n")
endforeach()
