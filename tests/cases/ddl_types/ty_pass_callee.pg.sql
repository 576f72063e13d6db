CREATE TYPE ty_pass_rows AS (id INT, qty INT);
 
CREATE OR REPLACE PROCEDURE ty_pass_callee ( vrows ty_pass_rows[], INOUT vtotal INT DEFAULT NULL) AS $$
BEGIN
  SELECT trunc_for_int(SUM(id * qty)) INTO vtotal FROM unnest(vrows) AS vrows;
END;
$$ LANGUAGE plpgsql;
