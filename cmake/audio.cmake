# Renders the scores and recipes of assets/audio into the folder "audio" beside the programs.
set(BRAWLVANE_SHARED_AUDIO_CACHE "" CACHE PATH "Where several build folders share rendered sounds (optional)")
set(audio_work ${PROJECT_BINARY_DIR}/audio-work)
set(audio_cache ${audio_work}/cache)
if(BRAWLVANE_SHARED_AUDIO_CACHE)
  set(audio_cache ${BRAWLVANE_SHARED_AUDIO_CACHE})
endif()

file(GLOB_RECURSE audio_sources CONFIGURE_DEPENDS assets/audio/* scripts/audio/*)
add_custom_command(
  OUTPUT ${audio_work}/rendered
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/audio/render.sh ${PROJECT_SOURCE_DIR}/assets/audio
          ${PROJECT_BINARY_DIR}/audio ${audio_work} ${audio_cache}
  COMMAND ${CMAKE_COMMAND} -E touch ${audio_work}/rendered
  DEPENDS ${audio_sources}
  COMMENT "Rendering audio"
  VERBATIM)
add_custom_target(audio DEPENDS ${audio_work}/rendered)
