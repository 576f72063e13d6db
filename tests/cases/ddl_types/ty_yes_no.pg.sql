CREATE DOMAIN ty_yes_no AS boolean /* NOT NULL */;
