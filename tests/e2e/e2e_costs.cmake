# Rough seconds the long end-to-end cases take on a two-core machine: the ones that play
# whole rounds of 60 seconds (the hall of fame's plays two and watches one). The others
# take a few seconds each. ctest starts the costliest entries first.
set(e2e_long_cases
    "HallOfFameOnScreen\\." 190
    "RoundOnScreen\\." 65)

foreach(case IN LISTS e2e_cases)
    set(cost 5)
    set(pairs ${e2e_long_cases})
    while(pairs)
        list(POP_FRONT pairs pattern seconds)
        if(case MATCHES "${pattern}")
            set(cost ${seconds})
            break()
        endif()
    endwhile()
    set_tests_properties("${case}" PROPERTIES COST ${cost})
endforeach()
