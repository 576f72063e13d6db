CREATE OR REPLACE PROCEDURE r_alter ( va INT) AS $$ BEGIN va := 1; END;
$$ LANGUAGE plpgsql;