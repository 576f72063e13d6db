CREATE OR REPLACE PROCEDURE r_out ( va INT = 0, INOUT vb VARCHAR(10) = NULL, INOUT vc INT = NULL) AS $$
BEGIN
  vb := CAST(vb AS VARCHAR(10));
  vb := 'x';
  vc := va + 1;
END;
$$ LANGUAGE plpgsql;
