# Coat-of-arms pictures: each canton's SVG drawing is rendered by emblemgen into Wopen/<canton>.jpg.
set(emblem_cantons
  Dikrech Esch-Uelzecht Gréiwemaacher Iechternach Kapellen Klierf
  Lëtzebuerg Miersch Réiden Réimech Veianen Wolz)

set(VALDORA_EMBLEM_SVGS "")
set(emblem_jpegs "")
foreach(canton IN LISTS emblem_cantons)
  set(svg "${CMAKE_CURRENT_LIST_DIR}/${canton}.svg")
  set(jpeg "${VALDORA_RUN_DIR}/Wopen/${canton}.jpg")
  add_custom_command(
    OUTPUT "${jpeg}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${VALDORA_RUN_DIR}/Wopen"
    COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
            "$<TARGET_FILE:emblemgen>" "${svg}" "${jpeg}"
    DEPENDS "${svg}" emblemgen
    COMMENT "Drawing Wopen/${canton}.jpg"
    VERBATIM)
  list(APPEND VALDORA_EMBLEM_SVGS "${svg}")
  list(APPEND emblem_jpegs "${jpeg}")
endforeach()

add_custom_target(emblem_pictures ALL DEPENDS ${emblem_jpegs})

# The drawings themselves, for the install rule that ships them beside the pictures.
set(VALDORA_EMBLEM_SVGS "${VALDORA_EMBLEM_SVGS}" PARENT_SCOPE)
