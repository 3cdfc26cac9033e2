import "../../kit/start";
import "../../core/css/app.css";
import { SignedInStandIn } from "../../core/signedIn/SignedInStandIn";
import { startPage } from "../../core/start/startPage";
import { useVoiceEngine } from "../../voice";

// The whole main page with the plain signed-in view, whose live glance at the
// community lets the realtime tests read what reached the page.
startPage({ useVoiceEngine, View: SignedInStandIn });
