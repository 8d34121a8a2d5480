/*
 * Keeps one row per screen number in an ordered map and remembers which entry rules were already
 * used up. Rows last for the whole process, while the used-up entries are cleared with the process
 * state.
 */
#include "game/framework/OrvoScreenTable.h"

#include <utility>

#include "game/framework/OrvoProcessState.h"

OrvoScreenTable* OrvoScreenTable::getInstance() {
    // Never freed (process lifetime): the rows are code, registered at start-up; the entry
    // flags go with the process state.
    static auto* table = new OrvoScreenTable();
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("OrvoScreenTable", [] { table->resetEntries(); });
    return table;
}

void OrvoScreenTable::addRow(OrvoScreenRow row) {
    const int32_t key = row.scene;
    rows_[key] = std::move(row);
}

const OrvoScreenRow* OrvoScreenTable::getRow(CURRENTSCENE scene) const {
    auto found = rows_.find(scene);
    return found == rows_.end() ? nullptr : &found->second;
}

// The pointers lead into the map itself, so they stay valid while other rows are added.
std::vector<const OrvoScreenRow*> OrvoScreenTable::getRows() const {
    std::vector<const OrvoScreenRow*> rows;
    for (const auto& [scene, row] : rows_)
        rows.push_back(&row);
    return rows;
}

CURRENTSCENE OrvoScreenTable::getSceneForMapStep(int tag) const {
    // Tag 0 marks rows without a map step, so searching for it would match the first such row.
    if (tag == 0) return SCENE_NONE;
    for (const auto& [scene, row] : rows_) {
        if (row.mapStep == tag) return row.scene;
    }
    return SCENE_NONE;
}

bool OrvoScreenTable::passRule(ENTRY_RULE rule, CURRENTSCENE scene, const std::string& what) {
    switch (rule) {
        case ENTRY_EVERY:
            return true;
        case ENTRY_FIRST_IN_RUN:
            // Asking also records: the first "banner" query for a screen inserts the pair and
            // passes, the second finds it and fails.
            return entered_.insert({scene, what}).second;
        default:
            return false;
    }
}

void OrvoScreenTable::resetEntries() {
    entered_.clear();
}
