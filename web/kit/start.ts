import "./styles";
import { initDesign } from "./design/designStore";

// Root attributes and theme colour are in place before the first render, so the page
// never flashes in the wrong design.
initDesign();
