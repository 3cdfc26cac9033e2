// The interface fonts, shipped with the program and never fetched: Onest for the
// interface, Rubik for titles and the word mark, JetBrains Mono for handles and codes.
import "@fontsource/onest/400.css";
import "@fontsource/onest/500.css";
import "@fontsource/onest/600.css";
import "@fontsource/onest/700.css";
import "@fontsource/rubik/700.css";
import "@fontsource/rubik/800.css";
import "@fontsource/jetbrains-mono/400.css";
import "@fontsource/jetbrains-mono/500.css";

import "./css/tokens.css";
import "./css/base.css";
import "./css/buttons.css";
import "./css/fields.css";
import "./css/dialog.css";
import "./css/indicators.css";
import "./css/tabs.css";
import "./css/popover.css";
import "./css/people.css";
import "./css/badges.css";
import "./css/toast.css";
import "./css/banner.css";
import "./css/motion.css";
import "./css/motionViews.css";
import "./css/drag.css";
import "./css/wall.css";
