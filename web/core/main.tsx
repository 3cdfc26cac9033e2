import "../kit/start";
import "./css/app.css";
import { startPage } from "./start/startPage";

startPage();
