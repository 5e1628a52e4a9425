# The stand-ins' own calls bind to their own definitions, not through the PLT, and optimised builds link
# them with LTO: the small lookups every call makes (the world, a vessel by index, a device context, its
# objects) are inlined into the calls. The module and the drivers still reach every call through the
# exported symbols; only the stand-in's overhead shrinks. Not with the sanitizers, whose builds are for
# checking.
function(rider_bind_stand_in target)
  if(UNIX AND NOT APPLE)
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic)
  endif()
  if(NOT RIDER_SANITIZE)
    set_target_properties(${target} PROPERTIES
      INTERPROCEDURAL_OPTIMIZATION_RELEASE ON
      INTERPROCEDURAL_OPTIMIZATION_RELWITHDEBINFO ON)
  endif()
endfunction()
