CREATE OR REPLACE PROCEDURE r_options ( va INT) AS $$ BEGIN va := 1; END;
$$ LANGUAGE plpgsql;