// The main page's small start script, a module loaded beside the main module: its few
// files come and run long before the main module's, so with a stored session the account
// and the community list are asked for that much sooner. The main module's own call then
// finds this start.
import { windowLabel } from "../bridge/window";
import { startStoredSession } from "../roots/storedStart";

if (windowLabel() === "main") void startStoredSession();
