// The backup benchmark (scripts/bench-backup).
import { benchConfig } from '../benchConfig';

export default benchConfig(1_200_000);
