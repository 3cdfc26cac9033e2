import { windowLabel } from "../bridge";
import { MainRoot } from "./MainRoot";
import { OverlayStandIn } from "./OverlayStandIn";

/** A page decides its role by the label of the window it is shown in. */
export function AppRoot() {
  return windowLabel() === "overlay" ? <OverlayStandIn /> : <MainRoot />;
}
