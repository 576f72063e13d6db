CREATE OR REPLACE PROCEDURE ef_executesql_mixed_arguments ( vgrp INT, INOUT vn INT DEFAULT NULL) AS $$
BEGIN
  EXECUTE 'SELECT COUNT(*) FROM ef_mixed WHERE grp = $1 AND id > $2' INTO vn USING vgrp, 3;
END;
$$ LANGUAGE plpgsql;
