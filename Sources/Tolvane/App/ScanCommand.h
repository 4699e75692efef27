#pragma once

class QCoreApplication;
class QCommandLineParser;

// `tolvane scan [--fetch]`: the map page's full refresh (cache and placements written), printed as
// {"projects": [...], "activityFeed": [...]} in compact JSON; with --fetch the upstreams are
// fetched first.
int runScanCommand(QCoreApplication &app, const QCommandLineParser &options);
