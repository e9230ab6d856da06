# qo_link_archive(TARGET NAME [DEPENDENCY...]): links Debian's archive libNAME.a in place of the
# shared object that the found TARGET names, with the libraries the archive itself needs. Each
# shared object a program names costs every start its mapping, its own relocations and a place in
# the loader's search list, which every symbol look-up of every library behind it walks past; an
# archive's code joins the program instead, whose relative relocations are packed. Only for
# libraries that no shared object we load needs too, so that no second copy comes in beside it.
function(qo_link_archive target name)
  find_library(QO_ARCHIVE_${name} NAMES lib${name}.a REQUIRED)
  set(archive ${QO_ARCHIVE_${name}})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    # pkg-config's targets name the shared object among their link items.
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${archive} ${ARGN})
  else()
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${archive} IMPORTED_LOCATION_RELEASE ${archive}
                                               IMPORTED_LOCATION_DEBUG ${archive})
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${ARGN})
  endif()
endfunction()
