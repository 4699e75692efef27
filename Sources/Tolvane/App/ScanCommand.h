#pragma once

class QCoreApplication;

// `tolvane scan`: the map page's full refresh (cache and placements written), printed as
// {"projects": [...], "activityFeed": [...]} in compact JSON.
int runScanCommand(QCoreApplication &app);
