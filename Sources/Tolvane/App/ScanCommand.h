#pragma once

class QCoreApplication;
class QCommandLineParser;

// `tolvane scan [--root DIR]… [--fetch]`: the map page's full refresh (cache and placements
// written), printed as {"projects": [...], "activityFeed": [...]} in compact JSON. With --root, the
// projects of those folders instead, leaving the dashboard's cache alone; with --fetch the
// upstreams are fetched first.
int runScanCommand(QCoreApplication &app, const QCommandLineParser &options);
