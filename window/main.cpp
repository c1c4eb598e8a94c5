/*
 * Creates the application and its window, then returns the result of Run as the exit code.
 */
#include "Unit1.h"
#include "VersionRecord.h"
#include "platform/ui/TApplication.h"

int main(int, char* argv[]) {
    platform::TApplication application(argv[0]);
    application.Initialize();
    application.setTitle("Orlvane's Letterjig");
    application.setVersion(versionRecord.fileVersion);
    application.CreateForm(Form1);
    return application.Run();
}
