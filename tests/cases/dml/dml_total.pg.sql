CREATE OR REPLACE PROCEDURE dml_total ( vid INT, INOUT vtotal INT DEFAULT NULL) AS $$
BEGIN
  vtotal := 7;
END;
$$ LANGUAGE plpgsql;
