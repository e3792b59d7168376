# The kind registry's compile-time check of add rules (KindLine in
# points/core/loader/point_kinds.h, FaultOf in points/core/add_rule.h) on
# registry lines of its own: each case compiles a line whose rule has one
# fault and expects the build to stop with the check's message, and, where
# the compiler spells out the fault it found (g++), with that fault; the
# last case is a rule AddPoint can serve, which compiles.
#
#   cmake -DCXX=<compiler> -DSOURCE_DIR=<tree> -DSCRATCH=<scratch folder> -P <this>

set(failures)
file(MAKE_DIRECTORY ${SCRATCH})

# check_rule(<fault or PASS> <the rule's designated initialisers>)
function(check_rule expect rule)
  set(source ${SCRATCH}/${expect}.cpp)
  file(WRITE ${source}
       "#include \"points/core/loader/point_kinds.h\"\n"
       "CMiraPoint* MakeNewLocal();\n"
       "inline constexpr AddRule kAddNew{${rule}};\n"
       "constexpr PointKind kLine =\n"
       "    KindLine<kAddNew>(\"New\", \"CPntNewLocal\", UnitRole::kMain, MakeNewLocal);\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${SOURCE_DIR} ${source}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect STREQUAL "PASS")
    if(NOT status EQUAL 0)
      set(failures "${failures}\n  servable rule refused: ${err}" PARENT_SCOPE)
    endif()
  elseif(status EQUAL 0)
    set(failures "${failures}\n  ${expect}: compiled" PARENT_SCOPE)
  elseif(NOT err MATCHES "an add rule that AddPoint cannot serve")
    set(failures "${failures}\n  ${expect}: refused for another reason: ${err}" PARENT_SCOPE)
  elseif(err MATCHES "kAddRuleServed<AddRuleFault::" AND
         NOT err MATCHES "kAddRuleServed<AddRuleFault::${expect}>")
    set(failures "${failures}\n  ${expect}: refused as another fault: ${err}" PARENT_SCOPE)
  endif()
endfunction()

set(op ".op = \"CPntManager::AddNew\"")
# The defaults of a rule file it on a list and name none.
check_rule(kListMissing "${op}, .type = kTypeCoreDi")
check_rule(kNoOp ".op = nullptr, .type = kTypeCoreDi, .list = PointList::kCoreDi")
check_rule(kNoType "${op}, .type = PointType{}, .list = PointList::kCoreDi")
check_rule(kUnknownCheck "${op}, .type = kTypeCoreDi, .checks = 1u << 20, .list = PointList::kCoreDi")
check_rule(kShadowedCheck "${op}, .type = kTypeXrOuter, .checks = kAddCheckPhysical | kAddCheckPhysical32, .list = PointList::kXrOuter")
check_rule(kInnerRange "${op}, .type = kTypeXrUnit, .checks = kAddChecksUnit, .filing = AddFiling::kNetwork")
check_rule(kListIgnored "${op}, .type = kTypeXrDi, .filing = AddFiling::kNetwork, .list = PointList::kCoreDi")
check_rule(kShowcaseNoSlot "${op}, .type = kTypeShowcase, .checks = kAddChecksPlaced, .filing = AddFiling::kShowcase")
check_rule(PASS "${op}, .type = kTypeCoreDi, .checks = kAddChecksPlaced, .list = PointList::kCoreDi")

if(failures)
  message(FATAL_ERROR "the add rules' check:${failures}")
endif()
